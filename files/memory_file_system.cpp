/*
 * Keeps whole files as strings in a map keyed by the exact path text, so two spellings of one path
 * are two files. ReadFile and WriteFile consult the refusal sets first and then go through Get and
 * Put. Put, Get, Find and Remove skip those sets and leave the write count alone, so contents can
 * be arranged or inspected even for a refused path.
 */
#include "files/memory_file_system.h"

#include <cerrno>

namespace ratiokit {

// A missing file is a success holding nullopt; a refused path fails whether or not it exists.
IoResult<std::optional<std::string>> MemoryFileSystem::ReadFile(const std::string& path) {
  if (unreadable_.count(path) != 0) return SystemError(EACCES);
  return Get(path);
}

bool MemoryFileSystem::IsRegularFile(const std::string& path) {
  return files_.find(path) != files_.end();
}

IoResult<> MemoryFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return SystemError(ENOENT);
  if (unwritable_.count(path) != 0) return SystemError(EACCES);
  Put(path, bytes);
  ++writes_;
  return {};
}

void MemoryFileSystem::Put(const std::string& path, std::string_view bytes) {
  // A file written again keeps its buffer.
  if (const auto found = files_.find(path); found != files_.end())
    found->second.assign(bytes);
  else
    files_.emplace(path, std::string(bytes));
}

std::optional<std::string> MemoryFileSystem::Get(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second;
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
