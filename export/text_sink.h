// Where a report goes line by line: a saved file's bytes or a print job.
#pragma once

#include <string>
#include <string_view>

namespace ratiokit {

class TextSink {
 public:
  virtual ~TextSink();
  // Adds text to the current line.
  virtual void Append(std::string_view text) = 0;
  // Ends the current line; an empty line is a line too.
  virtual void EndLine() = 0;
};

// Collects 8-bit text with CR LF after every line, the last one included: the body of a saved
// report.
class StringSink : public TextSink {
 public:
  void Append(std::string_view text) override;
  void EndLine() override;

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace ratiokit
