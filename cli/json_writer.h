// A small JSON writer for ratiokit-report's machine-readable output: compact, one value
// per call, numbers written from the very digits the report prints.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ratiokit {

class JsonWriter {
 public:
  // Appends to `out`.
  explicit JsonWriter(std::string& out) : out_(out), size_(out.size()) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  ~JsonWriter() { out_.resize(size_); }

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
  // The same for digits the caller has just found to be a JSON number (IsJsonNumber).
  void CheckedNumber(std::string_view digits) {
    BeforeValue();
    Put(digits);
    Done();
  }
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
      if (hasItems_.back()) Put(',');
      hasItems_.back() = 1;
    }
  }

  // The output goes into `out_` past `size_`: `out_` grows in steps and its slack is cut
  // off whenever a value at the top level is complete (and at the end), since a record is
  // made of hundreds of pieces of a few bytes, which std::string appends one call each.
  char* Room(std::size_t count) {
    if (out_.size() - size_ < count) Grow(count);
    char* const at = out_.data() + size_;
    size_ += count;
    return at;
  }
  void Grow(std::size_t count);
  void Put(char c) { *Room(1) = c; }
  void Put(std::string_view text) { CopyBytes(Room(text.size()), text.data(), text.size()); }
  void Done() {
    if (hasItems_.empty() && !afterKey_) out_.resize(size_);
  }
  // memcpy of a length known only at run time is a library call; the short texts of a
  // record go as two fixed-size copies that overlap.
  static void CopyBytes(char* to, const char* from, std::size_t count) {
    if (count >= 8 && count <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4 && count < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count > 16) {
      std::memcpy(to, from, count);
    } else if (count > 0) {
      to[0] = from[0];
      if (count > 1) to[1] = from[1];
      if (count > 2) to[2] = from[2];
    }
  }

  std::string& out_;
  std::size_t size_;
  // One per open object or array: whether it has a member or element yet.
  std::vector<char> hasItems_;
  bool afterKey_ = false;
};

// True when `text` is a number by JSON's grammar.
bool IsJsonNumber(std::string_view text);

}  // namespace ratiokit
