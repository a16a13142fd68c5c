/*
 * Passes each virtual call straight to its POSIX counterpart, returning the result unchanged and
 * leaving errno for the caller to read. Nothing is retried here: an interrupted call or a short
 * write comes back as it is, and the caller has to loop. An override that simulates a failure must
 * therefore set errno as well as return -1.
 */
#include "files/system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace ratiokit {

SystemCalls::~SystemCalls() = default;

int SystemCalls::Open(const char* path, int flags, mode_t mode) { return open(path, flags, mode); }

ssize_t SystemCalls::Write(int fd, const void* data, std::size_t size) {
  return write(fd, data, size);
}

ssize_t SystemCalls::PWrite(int fd, const void* data, std::size_t size, off_t offset) {
  return pwrite(fd, data, size, offset);
}

ssize_t SystemCalls::PRead(int fd, void* data, std::size_t size, off_t offset) {
  return pread(fd, data, size, offset);
}

int SystemCalls::FSync(int fd) { return fsync(fd); }

int SystemCalls::FChmod(int fd, mode_t mode) { return fchmod(fd, mode); }

int SystemCalls::FTruncate(int fd, off_t size) { return ftruncate(fd, size); }

int SystemCalls::LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return linkat(fromFolder, from, toFolder, to, flags);
}

int SystemCalls::Rename(const char* from, const char* to) { return rename(from, to); }

// Built on first use and shared by all callers; the object has no state of its own.
SystemCalls& RealSystemCalls() {
  static SystemCalls real;
  return real;
}

}  // namespace ratiokit
