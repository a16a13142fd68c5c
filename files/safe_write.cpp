#include "files/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>

#include "files/temporary_names.h"
#include "files/write_target.h"

namespace ratiokit {

namespace {

IoResult<> Fail(int error) { return SystemError(error); }

// A stream whose reader has gone away must fail the write with EPIPE, not end the program
// with SIGPIPE: the signal is held while writing and a SIGPIPE raised here is taken back.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &saved_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeld() {
    if (!wasPending_) {
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      const timespec none{0, 0};
      while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t saved_{};
  bool wasPending_ = false;
};

// Every byte: with an offset through pwrite from there, without one at the descriptor's
// position. A descriptor someone else left non-blocking is waited on.
bool WriteAll(SystemCalls& calls, int fd, std::string_view bytes,
              std::optional<off_t> offset = std::nullopt) {
  while (!bytes.empty()) {
    const ssize_t n = offset ? calls.PWrite(fd, bytes.data(), bytes.size(), *offset)
                             : calls.Write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{fd, POLLOUT, 0};
        if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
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

bool ReadAll(SystemCalls& calls, int fd, std::string& out) {
  char buffer[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = calls.PRead(fd, buffer, sizeof buffer, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

// A pipe, a socket or a terminal takes no fsync; that is no failure.
IoResult<> WriteStream(SystemCalls& calls, int fd, std::string_view bytes) {
  const SigpipeHeld held;
  if (!WriteAll(calls, fd, bytes)) return Fail(errno);
  if (calls.FSync(fd) != 0 && errno != EINVAL && errno != EROFS) return Fail(errno);
  return {};
}

// A device, a pipe or a socket by name, or the file behind a /proc link. Opened without
// blocking, so that a pipe nobody reads is refused instead of waited on.
IoResult<> WriteOpenedStream(SystemCalls& calls, const std::string& path, std::string_view bytes,
                             int extraFlags) {
  const int fd =
      calls.Open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | extraFlags, 0);
  if (fd < 0) return Fail(errno);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const IoResult<> written = WriteStream(calls, fd, bytes);
  close(fd);
  return written;
}

// Ownership is kept where the user may keep it (root saving a user's file); the
// permission bits are kept always.
bool KeepOwnerAndMode(SystemCalls& calls, int fd, const struct stat& old) {
  if (old.st_uid != geteuid() || old.st_gid != getegid()) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not permitted for an ordinary user; the file then belongs to the writer.
    }
  }
  return calls.FChmod(fd, old.st_mode & 07777) == 0;
}

// The new content complete and on the disk, with the old file's permission bits.
bool Fill(SystemCalls& calls, int fd, std::string_view bytes,
          const std::optional<struct stat>& old) {
  return (!old || KeepOwnerAndMode(calls, fd, *old)) && WriteAll(calls, fd, bytes) &&
         calls.FSync(fd) == 0;
}

// After a replace: the leftovers of killed writers beside the target go, then the folder's
// entries go to the disk, the target's new one with them. One opening of the folder does both.
void TidyAndSyncFolder(const std::string& target) {
  DIR* folder = opendir(FolderOf(target).c_str());
  if (folder == nullptr) return;
  RemoveLeftoverTemporaries(folder, NameOf(target));
  if (fsync(dirfd(folder)) != 0) {
    // The target has its new content already; a folder that takes no fsync fails nothing.
  }
  closedir(folder);
}

// An unnamed file can be given a name only through /proc.
bool CanNameUnnamedFiles() {
  static const bool can = access("/proc/self/fd", X_OK) == 0;
  return can;
}

// Fills an unnamed O_TMPFILE file and links it into place: a kill before that leaves
// nothing at all. A link cannot replace a file, so over an existing target the file gets a
// temporary name for the moment of the rename. nullopt when the file cannot be named here;
// the caller then starts over with a named temporary file.
std::optional<IoResult<>> ReplaceByUnnamed(SystemCalls& calls, int fd, const std::string& target,
                                           std::string_view bytes,
                                           const std::optional<struct stat>& old) {
  // Locked before it has a name, so that no other writer takes it for a leftover.
  if (flock(fd, LOCK_EX) != 0) {
    // Without locks the moment with a name is still only that of the rename.
  }
  if (!Fill(calls, fd, bytes, old)) {
    const int error = errno;
    close(fd);
    return Fail(error);
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (!old) {
    if (calls.LinkAt(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      close(fd);
      return IoResult<>();
    }
    // A file that came into being meanwhile is replaced as any other.
    if (errno != EEXIST) {
      close(fd);
      return std::nullopt;
    }
  }
  std::string name;
  for (int attempt = 0;; ++attempt) {
    name = NewTemporaryName(target);
    if (calls.LinkAt(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
    if (errno != EEXIST || attempt == 100) {
      close(fd);
      return std::nullopt;
    }
  }
  if (calls.Rename(name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(name.c_str());
    close(fd);
    return Fail(error);
  }
  close(fd);
  return IoResult<>();
}

// A fresh hidden file beside the target, created exclusively with 0666 so that the umask
// gives a new file its usual bits, and locked so that no other writer's clean-up takes it
// for a leftover.
int CreateNamedTemporary(SystemCalls& calls, const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NewTemporaryName(target);
    const int fd = calls.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    const int locked = flock(fd, LOCK_EX | LOCK_NB);
    // A file system without locks: the temporary goes unguarded.
    if (locked != 0 && errno != EWOULDBLOCK) return fd;
    struct stat st {};
    if (locked == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    // Another writer's clean-up got hold of it between creation and lock.
    unlink(name.c_str());
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

// The fallback when no temporary file may be made: overwrite the target itself,
// and put the old content back if that fails part way.
IoResult<> WriteInPlace(SystemCalls& calls, const std::string& target, std::string_view bytes) {
  const int fd = calls.Open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (fd < 0) return Fail(errno);
  std::string old;
  const bool canRestore = ReadAll(calls, fd, old);
  const bool ok = WriteAll(calls, fd, bytes, 0) &&
                  calls.FTruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
                  calls.FSync(fd) == 0;
  const int error = errno;
  if (!ok && canRestore && WriteAll(calls, fd, old, 0)) {
    if (calls.FTruncate(fd, static_cast<off_t>(old.size())) != 0) {
      // The old content is back; a longer tail from the failed write may remain.
    }
  }
  if (close(fd) != 0 && ok) return Fail(errno);
  if (!ok) return Fail(error);
  return {};
}

IoResult<> Replace(SystemCalls& calls, const std::string& target, std::string_view bytes,
                   const std::optional<struct stat>& old) {
  if (CanNameUnnamedFiles()) {
    const int fd = calls.Open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (std::optional<IoResult<>> replaced = ReplaceByUnnamed(calls, fd, target, bytes, old))
        return *std::move(replaced);
    }
  }
  std::string name;
  const int fd = CreateNamedTemporary(calls, target, name);
  if (fd < 0) {
    const int error = errno;
    if (old) return WriteInPlace(calls, target, bytes);
    return Fail(error);
  }
  bool ok = Fill(calls, fd, bytes, old) && calls.Rename(name.c_str(), target.c_str()) == 0;
  const int error = errno;
  if (!ok) unlink(name.c_str());
  // Closed only now: the lock covers the temporary name to its end.
  close(fd);
  if (!ok) return Fail(error);
  return {};
}

}  // namespace

IoResult<> SafeWriteFile(const std::string& path, std::string_view bytes) {
  return SafeWriteFile(path, bytes, RealSystemCalls());
}

IoResult<> SafeWriteFile(const std::string& path, std::string_view bytes, SystemCalls& calls) {
  const IoResult<WriteTarget> resolved = ResolveWriteTarget(path);
  if (!resolved) return IoError{resolved.Reason()};
  const WriteTarget& target = resolved.Value();
  switch (target.kind) {
    case WriteTarget::Kind::OwnDescriptor:
      return WriteStream(calls, target.descriptor, bytes);
    case WriteTarget::Kind::DescriptorLink:
      // After what the file's other writers have put there, as a stream goes.
      return WriteOpenedStream(calls, target.path, bytes, O_APPEND);
    case WriteTarget::Kind::File:
      break;
  }

  const std::optional<struct stat>& old = target.status;
  if (!old && target.statusError != ENOENT) return Fail(target.statusError);
  if (old) {
    if (S_ISDIR(old->st_mode)) return Fail(EISDIR);
    if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
    // Devices and pipes are written, never replaced.
    if (!S_ISREG(old->st_mode)) return WriteOpenedStream(calls, target.path, bytes, 0);
  }
  const IoResult<> written = Replace(calls, target.path, bytes, old);
  if (written) TidyAndSyncFolder(target.path);
  return written;
}

}  // namespace ratiokit
