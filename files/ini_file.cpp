#include "files/ini_file.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "files/ini_document.h"
#include "files/ini_text.h"

namespace ratiokit {

namespace {

// An absolute path without empty, "." or ".." parts is its own normal form.
bool AlreadyNormal(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  for (std::size_t from = 1; from <= path.size();) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    const std::string_view part = std::string_view(path).substr(from, slash - from);
    if (part.empty() || part == "." || part == "..") return false;
    from = slash + 1;
  }
  return true;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || AlreadyNormal(path)) return path;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Every operation goes through the full path, so the file read and written is the one the
// messages name even after the working folder changes.
IniFile::IniFile(std::string path, FileSystem& files)
    : path_(std::move(path)), fullPath_(AbsolutePath(path_)), files_(&files) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key) const {
  if (path_.empty()) return {};
  // One look-up: a scan of the text costs less than an index of it.
  return FindIniValue(IniDocument::Load(fullPath_, *files_).Text(), section, key)
      .value_or(std::string());
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ParseIniFlag(ReadString(section, key)).value_or(def);
}

IoResult<> IniFile::WriteString(std::string_view section, std::string_view key,
                                std::string_view value) {
  if (path_.empty()) return {};
  IniDocument document = IniDocument::Load(fullPath_, *files_);
  document.WriteString(section, key, value);
  return document.Save(fullPath_, *files_);
}

IoResult<> IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

IoResult<> IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (path_.empty()) return {};
  IniDocument document = IniDocument::Load(fullPath_, *files_);
  if (const std::optional<IoError> error = document.ReadError()) return *error;
  if (!document.DeleteKey(section, key)) return {};
  return document.Save(fullPath_, *files_);
}

}  // namespace ratiokit
