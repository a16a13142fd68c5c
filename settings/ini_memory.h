// An INI text held in memory behind the settings component's five operations, so that a
// setup is read and written whole by the same steps start-up and close take on the disk.
#pragma once

#include <string>
#include <string_view>

#include "files/io_result.h"

namespace ratiokit {

class IniMemory {
 public:
  explicit IniMemory(std::string text = {}) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }

  std::string ReadString(std::string_view section, std::string_view key) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // Never refused: the results are those of IniFile's operations.
  IoResult<> WriteString(std::string_view section, std::string_view key, std::string_view value);
  IoResult<> WriteBool(std::string_view section, std::string_view key, bool value);
  IoResult<> DeleteKey(std::string_view section, std::string_view key);

 private:
  std::string text_;
};

}  // namespace ratiokit
