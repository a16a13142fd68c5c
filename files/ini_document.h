// An INI file's text held between one read and one write, so that many reads and changes
// cost one read of the file and at most one safe write, and the file on disk is only ever
// the old text or the new one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "files/ini_text.h"
#include "files/io_result.h"
#include "files/text_encoding.h"

namespace ratiokit {

class IniDocument {
 public:
  // The file's text as it is now; a missing file is an empty text. A file that exists but
  // cannot be read, not as text, or not whole since it holds more than `maxBytes`, reads as
  // empty and refuses Save, so that it is kept.
  static IniDocument Load(const std::string& path, FileSystem& files, std::size_t maxBytes);
  // The same for a file that must be text as setup files are (ReadTextFile): one that is
  // not a regular file or holds binary bytes does not read either, and so is kept.
  static IniDocument LoadTextFile(const std::string& path, FileSystem& files, std::size_t maxBytes);
  // Bytes read from elsewhere, decoded as Load decodes a file's.
  static IniDocument FromBytes(std::string bytes);
  // A text already in memory, saved as 8-bit text.
  static IniDocument FromText(IniText text);

  const IniText& Text() const { return text_; }
  // Why the file could not be read, when it could not.
  std::optional<IoError> ReadError() const { return readError_; }
  bool Exists() const { return exists_; }

  // Empty when the section or the key is absent.
  std::string ReadString(std::string_view section, std::string_view key) const;
  // The stored whole number (decimal or "0x" hexadecimal) is not zero; `def` when the key is
  // absent or holds no whole number.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Nothing happens when the key is absent.
  void DeleteKey(std::string_view section, std::string_view key);
  // Nothing happens when the section is absent.
  void DeleteSection(std::string_view section);

  // Writes the text back, in the encoding the file had (8-bit for a new file), making the
  // folders missing above it.
  IoResult<> Save(const std::string& path, FileSystem& files) const;

 private:
  void Decode(std::string bytes);

  IniText text_;
  TextEncoding encoding_ = TextEncoding::EightBit;
  bool exists_ = false;
  std::optional<IoError> readError_;
};

}  // namespace ratiokit
