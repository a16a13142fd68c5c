#include "files/ini_document.h"

#include <cerrno>

#include "files/text_file.h"

namespace ratiokit {

IniDocument IniDocument::Load(const std::string& path, FileSystem& files, std::size_t maxBytes) {
  IniDocument document;
  IoResult<std::optional<std::string>> bytes = files.ReadFile(path, maxBytes);
  if (!bytes) {
    document.exists_ = true;
    document.readError_ = IoError{bytes.Reason()};
    return document;
  }
  if (!bytes.Value()) return document;
  document.Decode(std::move(*std::move(bytes).Value()));
  return document;
}

IniDocument IniDocument::LoadTextFile(const std::string& path, FileSystem& files,
                                      std::size_t maxBytes) {
  IniDocument document;
  const IoResult<FileKind> kind = files.KindOf(path);
  if (kind && kind.Value() == FileKind::Missing) return document;
  document.exists_ = true;
  IoResult<DecodedText> text = ReadTextFile(path, files, maxBytes);
  if (!text) {
    document.readError_ = IoError{text.Reason()};
    return document;
  }
  DecodedText decoded = std::move(text).Value();
  document.text_ = IniText(std::move(decoded.text));
  document.encoding_ = decoded.encoding;
  return document;
}

IniDocument IniDocument::FromBytes(std::string bytes) {
  IniDocument document;
  document.Decode(std::move(bytes));
  return document;
}

IniDocument IniDocument::FromText(IniText text) {
  IniDocument document;
  document.text_ = std::move(text);
  return document;
}

void IniDocument::Decode(std::string bytes) {
  exists_ = true;
  const std::optional<DecodedText> decoded = DecodeText(std::move(bytes));
  if (!decoded) {
    readError_ = SystemError(EILSEQ);
    return;
  }
  text_ = IniText(decoded->text);
  encoding_ = decoded->encoding;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key) const {
  return text_.Find(section, key).value_or(std::string());
}

bool IniDocument::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ParseIniFlag(ReadString(section, key)).value_or(def);
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  text_.Set(section, key, value);
}

void IniDocument::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  text_.Remove(section, key);
}

void IniDocument::DeleteSection(std::string_view section) { text_.RemoveSection(section); }

IoResult<> IniDocument::Save(const std::string& path, FileSystem& files) const {
  if (readError_) return *readError_;
  files.CreateMissingFolders(path);
  return files.WriteFile(path, EncodeText(text_.Text(), encoding_));
}

}  // namespace ratiokit
