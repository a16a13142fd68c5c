// Where a report goes line by line: a saved file's bytes or a print job.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace ratiokit {

class TextSink {
 public:
  virtual ~TextSink();
  // Adds text to the current line.
  virtual void Append(std::string_view text) = 0;
  // Ends the current line; an empty line is a line too.
  virtual void EndLine() = 0;
};

// Collects 8-bit text with `lineEnd` after every line, the last one included: CR LF for the
// body of a saved report, LF for the text Copy Report puts on the clipboard.
class StringSink : public TextSink {
 public:
  explicit StringSink(std::string lineEnd = "\r\n") : lineEnd_(std::move(lineEnd)) {}

  void Append(std::string_view text) override;
  void EndLine() override;

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string lineEnd_;
  std::string bytes_;
};

}  // namespace ratiokit
