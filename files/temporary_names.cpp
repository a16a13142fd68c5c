/*
 * Makes the names of temporaries and clears abandoned ones. NewTemporaryName and IsTemporaryNameOf
 * must agree on the form and on the cut of long names, or leftovers would go unrecognised. The
 * form only nominates a file for removal; the flock taken in RemoveIfAbandoned decides, because a
 * live writer still holds it.
 */
#include "files/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

#include "files/write_target.h"

namespace ratiokit {

namespace {

// Keeps a temporary's name within the 255 bytes a folder entry may have.
constexpr std::size_t kMaxNameInTemporary = 200;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Unlinks `name` in `folder` only while holding its lock, and only when the name still
// stands for the file locked.
void RemoveIfAbandoned(int folder, const char* name) {
  // O_NONBLOCK keeps a pipe of that name from stalling the open, and O_NOFOLLOW refuses a symbolic
  // link.
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat locked {};
  struct stat named {};
  // Between the open and the lock a writer may have renamed the file away, so device and inode are
  // compared again before the name is unlinked.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
      fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == locked.st_dev &&
      named.st_ino == locked.st_ino) {
    // Not removable (a read-only folder): the next write tries again.
    (void)unlinkat(folder, name, 0);
  }
  close(fd);
}

}  // namespace

std::string NewTemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[64];
  // At most 8 + 8 + 6 hex digits and ".tmp" make 26 characters, well within the buffer.
  std::snprintf(suffix, sizeof suffix, "%x%x%llx.tmp", static_cast<unsigned>(getpid()), counter++,
                ticks & 0xffffffULL);
  return FolderOf(target) + "/." + NameOf(target).substr(0, kMaxNameInTemporary) + "." + suffix;
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view targetName) {
  const std::string_view stem = targetName.substr(0, kMaxNameInTemporary);
  constexpr std::string_view kEnd = ".tmp";
  // At least one hex digit is required: for "a.ini" the shortest match is ".a.ini.f.tmp", 5 + 2 +
  // 1 + 4 = 12 characters. This check also keeps the indexing after it in range.
  if (entry.size() < stem.size() + 2 + 1 + kEnd.size() || entry[0] != '.' ||
      entry.substr(1, stem.size()) != stem || entry[1 + stem.size()] != '.' ||
      entry.substr(entry.size() - kEnd.size()) != kEnd)
    return false;
  const std::string_view hex =
      entry.substr(stem.size() + 2, entry.size() - stem.size() - 2 - kEnd.size());
  for (const char c : hex)
    if (!IsHexDigit(c)) return false;
  return true;
}

void RemoveLeftoverTemporaries(DIR* folder, std::string_view targetName) {
  // Names are gathered before any is unlinked, so the folder doesn't change under readdir.
  std::vector<std::string> found;
  while (const dirent* entry = readdir(folder))
    if (IsTemporaryNameOf(entry->d_name, targetName)) found.emplace_back(entry->d_name);
  for (const std::string& leftover : found) RemoveIfAbandoned(dirfd(folder), leftover.c_str());
}

}  // namespace ratiokit
