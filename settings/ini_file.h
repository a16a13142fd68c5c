// RatioKit.ini: the five operations of the settings component. Each one opens the
// file, does its one read or write and closes it again, as Windows' private-profile
// functions do; every write is a safe write.
#pragma once

#include <string>
#include <string_view>

namespace ratiokit {

inline constexpr const char* kSettingsFileName = "RatioKit.ini";

// The settings file in `folder` (beside the program, or the per-user settings folder).
std::string SettingsFilePath(const std::string& folder);

class IniFile {
 public:
  // An empty path means no settings file: reads give empty texts and defaults,
  // writes do nothing.
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }

  // Empty when the file, the section or the key is absent or cannot be read.
  std::string ReadString(std::string_view section, std::string_view key) const;
  // The stored whole number (decimal or "0x" hexadecimal) is not zero; `def` when
  // the key is absent or holds no whole number.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Creates the file and any missing folder above it. A refused write throws
  // UncheckedError("Unable to write to <full path>").
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Nothing happens when the key is absent; a refused deletion reports nothing.
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  [[noreturn]] void WriteRefused() const;

  std::string path_;
  std::string fullPath_;
};

}  // namespace ratiokit
