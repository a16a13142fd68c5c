#include "files/ini_document.h"

#include <cerrno>

#include "files/ini_text.h"

namespace ratiokit {

IniDocument IniDocument::Load(const std::string& path, FileSystem& files) {
  IniDocument document;
  IoResult<std::optional<std::string>> bytes = files.ReadFile(path);
  if (!bytes) {
    document.exists_ = true;
    document.readError_ = IoError{bytes.Reason()};
    return document;
  }
  if (!bytes.Value()) return document;
  document.exists_ = true;
  std::optional<DecodedText> decoded = DecodeText(std::move(*std::move(bytes).Value()));
  if (!decoded) {
    document.readError_ = SystemError(EILSEQ);
    return document;
  }
  document.text_ = std::move(decoded->text);
  document.encoding_ = decoded->encoding;
  return document;
}

IniDocument IniDocument::FromText(std::string text) {
  IniDocument document;
  document.text_ = std::move(text);
  return document;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key) const {
  if (!index_ && !readSinceChange_) {
    readSinceChange_ = true;
    return FindIniValue(text_, section, key).value_or(std::string());
  }
  if (!index_) index_.emplace(text_);
  return index_->Find(text_, section, key).value_or(std::string());
}

bool IniDocument::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ParseIniFlag(ReadString(section, key)).value_or(def);
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  SetIniValue(text_, section, key, value);
  index_.reset();
  readSinceChange_ = false;
}

void IniDocument::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  if (!RemoveIniKey(text_, section, key)) return false;
  index_.reset();
  readSinceChange_ = false;
  return true;
}

void IniDocument::EditSection(std::string_view section, std::span<const IniEdit> edits) {
  EditIniSection(text_, section, edits);
  index_.reset();
  readSinceChange_ = false;
}

IoResult<> IniDocument::Save(const std::string& path, FileSystem& files) const {
  if (readError_) return *readError_;
  files.CreateMissingFolders(path);
  // 8-bit text is its own bytes: no copy of a large file.
  if (encoding_ == TextEncoding::EightBit) return files.WriteFile(path, text_);
  return files.WriteFile(path, EncodeText(text_, encoding_));
}

}  // namespace ratiokit
