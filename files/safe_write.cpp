#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>

namespace ratiokit {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kMaxNameInTemporary = 200;

IoResult<> Fail(int error) { return SystemError(error); }

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that is really written: links are followed, and a dangling link names
// the file to create.
bool ResolveLinks(std::string path, std::string& resolved, int& error) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      resolved = path;
      return true;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    if (n == 0 || static_cast<std::size_t>(n) >= target.size()) {
      error = n == 0 ? ENOENT : ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  error = ELOOP;
  return false;
}

// Writes every byte; with an offset, through pwrite from there (a file written in
// place), without one, at the descriptor's position (a device or pipe).
bool WriteAll(int fd, std::string_view bytes, std::optional<off_t> offset = std::nullopt) {
  while (!bytes.empty()) {
    const ssize_t n = offset ? pwrite(fd, bytes.data(), bytes.size(), *offset)
                             : write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (offset) *offset += n;
  }
  return true;
}

bool ReadAll(int fd, std::string& out) {
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

// A fresh name beside the target, created exclusively with 0666 so that the umask
// gives a new file its usual bits.
int CreateTemporary(const std::string& target, std::string& temp, int& error) {
  static std::atomic<unsigned> counter{0};
  const std::string stem =
      FolderOf(target) + "/." + NameOf(target).substr(0, kMaxNameInTemporary) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%x%x%llx.tmp", static_cast<unsigned>(getpid()), counter++,
                  ticks & 0xffffffULL);
    temp = stem + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = errno;
  return -1;
}

// Ownership is kept where the user may keep it (root saving a user's file); the
// permission bits are kept always.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
  if (old.st_uid != geteuid() || old.st_gid != getegid()) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not permitted for an ordinary user; the file then belongs to the writer.
    }
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The fallback when no temporary file may be made: overwrite the target itself,
// and put the old content back if that fails part way.
IoResult<> WriteInPlace(const std::string& target, std::string_view bytes, bool regular) {
  const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  bool canRestore = regular;
  int fd = regular ? open(target.c_str(), O_RDWR | flags) : -1;
  if (fd < 0) {
    canRestore = false;
    fd = open(target.c_str(), O_WRONLY | flags);
  }
  if (fd < 0) return Fail(errno);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  std::string old;
  if (canRestore && !ReadAll(fd, old)) canRestore = false;

  bool ok;
  if (regular) {
    ok = WriteAll(fd, bytes, 0) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         fsync(fd) == 0;
  } else {
    ok = WriteAll(fd, bytes) && (fsync(fd) == 0 || errno == EINVAL || errno == EROFS);
  }
  const int error = errno;
  if (!ok && canRestore) {
    if (WriteAll(fd, old, 0)) {
      if (ftruncate(fd, static_cast<off_t>(old.size())) != 0) {
        // The old content is back; a longer tail from the failed write may remain.
      }
    }
  }
  if (close(fd) != 0 && ok) return Fail(errno);
  if (!ok) return Fail(error);
  return {};
}

}  // namespace

IoResult<> SafeWriteFile(const std::string& path, std::string_view bytes) {
  std::string target;
  int error = 0;
  if (!ResolveLinks(path, target, error)) return Fail(error);

  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists) {
    if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
    // Devices and pipes are written, never replaced.
    if (!S_ISREG(old.st_mode)) return WriteInPlace(target, bytes, false);
  }

  std::string temp;
  const int fd = CreateTemporary(target, temp, error);
  if (fd < 0) {
    if (exists) return WriteInPlace(target, bytes, true);
    return Fail(error);
  }
  bool ok = (!exists || KeepOwnerAndMode(fd, old)) && WriteAll(fd, bytes) && fsync(fd) == 0;
  error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return Fail(error);
  }
  SyncFolder(FolderOf(target));
  return {};
}

}  // namespace ratiokit
