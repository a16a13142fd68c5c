/*
 * Works on one string throughout: reads search it afresh, and a write or deletion replaces it with
 * an edited copy, so later reads see earlier changes.
 */
#include "settings/ini_memory.h"

#include <optional>

#include "files/ini_text.h"

namespace ratiokit {

std::string IniMemory::ReadString(std::string_view section, std::string_view key) const {
  return FindIniValue(text_, section, key).value_or(std::string());
}

bool IniMemory::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // An absent key and an empty value both reach ParseIniFlag as an empty text, so they get the
  // same answer.
  return ParseIniFlag(ReadString(section, key)).value_or(def);
}

IoResult<> IniMemory::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
  text_ = WithIniValue(text_, section, key, value);
  return {};
}

IoResult<> IniMemory::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

IoResult<> IniMemory::DeleteKey(std::string_view section, std::string_view key) {
  if (std::optional<std::string> changed = WithoutIniKey(text_, section, key))
    text_ = std::move(*changed);
  return {};
}

}  // namespace ratiokit
