// An INI file's text held between one read and one write, so that many reads and changes
// cost one read of the file and at most one safe write, and the file on disk is only ever
// the old text or the new one.
#pragma once

#include <optional>
#include <span>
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
  // cannot be read, or not as text, reads as empty and refuses Save, so that it is kept.
  static IniDocument Load(const std::string& path, FileSystem& files);
  // A text already in memory, saved as 8-bit text.
  static IniDocument FromText(std::string text);

  const std::string& Text() const { return text_; }
  // Why the file could not be read, when it could not.
  std::optional<IoError> ReadError() const { return readError_; }
  bool Exists() const { return exists_; }

  // As IniFile's operations, on the text in memory.
  std::string ReadString(std::string_view section, std::string_view key) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // True when the key was there.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Many writes and removals in one section, as they would be made one after another.
  void EditSection(std::string_view section, std::span<const IniEdit> edits);

  // Writes the text back, in the encoding the file had (8-bit for a new file), making the
  // folders missing above it.
  IoResult<> Save(const std::string& path, FileSystem& files) const;

 private:
  std::string text_;
  // Built at the second read after a change: one look-up costs less as a scan of the text.
  mutable std::optional<IniIndex> index_;
  mutable bool readSinceChange_ = false;
  TextEncoding encoding_ = TextEncoding::EightBit;
  bool exists_ = false;
  std::optional<IoError> readError_;
};

}  // namespace ratiokit
