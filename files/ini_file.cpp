#include "files/ini_file.h"

#include <filesystem>
#include <optional>

#include "files/ini_text.h"

namespace ratiokit {

namespace {

std::string FullPathOf(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

IniFile::IniFile(std::string path, FileSystem& files)
    : path_(std::move(path)), fullPath_(FullPathOf(path_)), files_(&files) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key) const {
  if (path_.empty()) return {};
  const IoResult<std::optional<std::string>> text = files_->ReadFile(path_);
  if (!text || !text.Value()) return {};
  return FindIniValue(*text.Value(), section, key).value_or(std::string());
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ParseIniFlag(ReadString(section, key)).value_or(def);
}

IoResult<> IniFile::WriteString(std::string_view section, std::string_view key,
                                std::string_view value) {
  if (path_.empty()) return {};
  const IoResult<std::optional<std::string>> text = files_->ReadFile(path_);
  if (!text) return IoError{text.Reason()};
  files_->CreateMissingFolders(fullPath_);
  return files_->WriteFile(path_,
                           WithIniValue(text.Value().value_or(std::string()), section, key, value));
}

IoResult<> IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

IoResult<> IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (path_.empty()) return {};
  const IoResult<std::optional<std::string>> text = files_->ReadFile(path_);
  if (!text) return IoError{text.Reason()};
  if (!text.Value()) return {};
  const std::optional<std::string> changed = WithoutIniKey(*text.Value(), section, key);
  if (!changed) return {};
  return files_->WriteFile(path_, *changed);
}

}  // namespace ratiokit
