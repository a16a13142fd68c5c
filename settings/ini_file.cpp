#include "settings/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "calc/arithmetic_fault.h"
#include "settings/ini_text.h"
#include "settings/safe_write.h"

namespace ratiokit {

namespace {

enum class FileState { Missing, Read, Unreadable };

// Only a regular file is read: a folder, a pipe or a device in its place reads as
// empty and never blocks.
FileState ReadSettingsText(const std::string& path, std::string& text) {
  text.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  FileState state = FileState::Read;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    state = FileState::Unreadable;
  } else if (S_ISREG(st.st_mode)) {
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        text.clear();
        state = FileState::Unreadable;
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return state;
}

// The per-user settings folder does not exist before the first close. Each missing folder
// is made private to the user, as the XDG rules ask; when one cannot be made, the write
// that follows fails and reports the settings file's path. `path` is the full path, so the
// folders made are the ones that message names.
void CreateMissingFolders(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return;
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

std::string FullPathOf(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string SettingsFilePath(const std::string& folder) {
  if (folder.empty()) return kSettingsFileName;
  return folder.back() == '/' ? folder + kSettingsFileName : folder + "/" + kSettingsFileName;
}

IniFile::IniFile(std::string path) : path_(std::move(path)), fullPath_(FullPathOf(path_)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key) const {
  if (path_.empty()) return {};
  std::string text;
  ReadSettingsText(path_, text);
  return FindIniValue(text, section, key).value_or(std::string());
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ParseIniFlag(ReadString(section, key)).value_or(def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (path_.empty()) return;
  std::string text;
  // A file that exists but cannot be read is not overwritten with one key.
  if (ReadSettingsText(path_, text) == FileState::Unreadable) WriteRefused();
  CreateMissingFolders(fullPath_);
  std::string reason;
  if (!SafeWriteFile(path_, WithIniValue(text, section, key, value), reason)) WriteRefused();
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (path_.empty()) return;
  std::string text;
  if (ReadSettingsText(path_, text) != FileState::Read) return;
  const std::optional<std::string> changed = WithoutIniKey(text, section, key);
  if (!changed) return;
  std::string reason;
  SafeWriteFile(path_, *changed, reason);
}

void IniFile::WriteRefused() const { throw UncheckedError("Unable to write to " + fullPath_); }

}  // namespace ratiokit
