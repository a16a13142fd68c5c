// An INI file as Windows' private-profile functions use it: five operations, each of which
// reads the file, does its one read or change and writes it back by a safe write.
#pragma once

#include <string>
#include <string_view>

#include "files/file_system.h"
#include "files/io_result.h"

namespace ratiokit {

// `path` made absolute, as messages name a file.
std::string AbsolutePath(const std::string& path);

class IniFile {
 public:
  // An empty path means no file: reads give empty texts and defaults, writes do nothing.
  explicit IniFile(std::string path, FileSystem& files = RealFileSystem());

  const std::string& Path() const { return path_; }
  // The path made absolute, as messages name the file.
  const std::string& FullPath() const { return fullPath_; }

  // Empty when the file, the section or the key is absent or cannot be read.
  std::string ReadString(std::string_view section, std::string_view key) const;
  // The stored whole number (decimal or "0x" hexadecimal) is not zero; `def` when
  // the key is absent or holds no whole number.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Creates the file and any missing folder above it. A file that exists but cannot be read,
  // or not as text, is refused and kept. The text goes back in the encoding it came in
  // (8-bit, UTF-8 or UTF-16 with a byte-order mark).
  IoResult<> WriteString(std::string_view section, std::string_view key, std::string_view value);
  IoResult<> WriteBool(std::string_view section, std::string_view key, bool value);
  // Nothing is written when the file or the key is absent.
  IoResult<> DeleteKey(std::string_view section, std::string_view key);

 private:
  std::string path_;
  std::string fullPath_;
  FileSystem* files_;
};

}  // namespace ratiokit
