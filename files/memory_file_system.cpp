#include "files/memory_file_system.h"

#include <cerrno>

namespace ratiokit {

IoResult<std::optional<std::string>> MemoryFileSystem::ReadFile(const std::string& path,
                                                                std::size_t maxBytes) {
  if (unreadable_.count(path) != 0) return SystemError(EACCES);
  const std::string* bytes = Find(path);
  if (!bytes) return std::optional<std::string>();
  if (bytes->size() > maxBytes) return TooLargeError(maxBytes);
  return std::optional<std::string>(*bytes);
}

IoResult<FileKind> MemoryFileSystem::KindOf(const std::string& path) {
  if (files_.count(path) != 0 || unreadable_.count(path) != 0) return FileKind::Regular;
  const std::string folder = path.ends_with('/') ? path : path + "/";
  const auto after = files_.lower_bound(folder);
  if (after != files_.end() && after->first.starts_with(folder)) return FileKind::Folder;
  return FileKind::Missing;
}

IoResult<> MemoryFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return SystemError(ENOENT);
  if (unwritable_.count(path) != 0) return SystemError(EACCES);
  Put(path, bytes);
  ++writes_;
  return {};
}

void MemoryFileSystem::Put(const std::string& path, std::string_view bytes) {
  files_[path] = std::string(bytes);
}

std::optional<std::string> MemoryFileSystem::Get(const std::string& path) const {
  const std::string* bytes = Find(path);
  if (!bytes) return std::nullopt;
  return *bytes;
}

// The pointer survives insertions of other paths, since the map's elements don't move on a rehash.
// Remove of this path ends it, and a later Put changes the string it points to.
const std::string* MemoryFileSystem::Find(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? nullptr : &found->second;
}

void MemoryFileSystem::Remove(const std::string& path) { files_.erase(path); }

void MemoryFileSystem::RefuseReads(const std::string& path) { unreadable_.insert(path); }

void MemoryFileSystem::RefuseWrites(const std::string& path) { unwritable_.insert(path); }

}  // namespace ratiokit
