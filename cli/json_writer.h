// A small JSON writer for ratiokit-report's machine-readable output: compact, one value
// per call, numbers written from the very digits the report prints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ratiokit {

class JsonWriter {
 public:
  // Appends to `out`.
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the object being written: plain ASCII without quotes,
  // backslashes or control characters (the program's own member names), so it goes out
  // as it stands.
  void Key(std::string_view name);

  // Bytes that are not UTF-8 become U+FFFD, so the output is always valid JSON.
  void String(std::string_view text);
  // `digits` is written as it stands; it must be a JSON number ("-1121", "31.40"),
  // else std::invalid_argument, since a report text that is not one is a fault of ours.
  void Number(std::string_view digits);
  // The shortest text that reads back as `value`; null for an infinity or NaN.
  void Number(double value);
  void Integer(std::int64_t value);
  void Bool(bool value);
  void Null();

  // A member in one call.
  template <typename T>
  void Member(std::string_view name, const T& value) {
    Key(name);
    Value(value);
  }

 private:
  void Value(std::string_view text) { String(text); }
  void Value(const std::string& text) { String(text); }
  void Value(const char* text) { String(text); }
  void Value(double value) { Number(value); }
  void Value(int value) { Integer(value); }
  void Value(std::int64_t value) { Integer(value); }
  void Value(bool value) { Bool(value); }
  // A comma before every member or element but the first of its object or array.
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (!hasItems_.empty()) {
      if (hasItems_.back()) out_ += ',';
      hasItems_.back() = 1;
    }
  }

  std::string& out_;
  // One per open object or array: whether it has a member or element yet.
  std::vector<char> hasItems_;
  bool afterKey_ = false;
};

// True when `text` is a number by JSON's grammar.
bool IsJsonNumber(std::string_view text);

}  // namespace ratiokit
