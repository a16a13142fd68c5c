// An RFC 4180 reader for the tests, written apart from the program's writer so the two
// cannot share a mistake. Throws on a malformed text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ratiokit::testing {

using CsvRecords = std::vector<std::vector<std::string>>;

inline CsvRecords ReadCsv(std::string_view text) {
  CsvRecords records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i == text.size()) throw std::runtime_error("unclosed quote");
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          field += text[i];
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') throw std::runtime_error("quote inside an unquoted field");
        field += text[i++];
      }
    }
    if (i < text.size() && text[i] == ',') {
      record.push_back(std::move(field));
      field.clear();
      ++i;
    } else if (text.substr(i, 2) == "\r\n") {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
      i += 2;
    } else {
      throw std::runtime_error("a record does not end in CR LF at " + std::to_string(i));
    }
  }
  if (!record.empty() || !field.empty()) throw std::runtime_error("last record without CR LF");
  return records;
}

}  // namespace ratiokit::testing
