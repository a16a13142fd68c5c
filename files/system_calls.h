// The system calls by which a safe write changes the disk, behind an interface so that a
// test can make any one of them fail and see that no file is damaged.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace ratiokit {

class SystemCalls {
 public:
  virtual ~SystemCalls();

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset);
  virtual ssize_t PRead(int fd, void* data, std::size_t size, off_t offset);
  virtual int FSync(int fd);
  virtual int FChmod(int fd, mode_t mode);
  virtual int FTruncate(int fd, off_t size);
  virtual int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  virtual int Rename(const char* from, const char* to);
};

// The calls as the system makes them.
SystemCalls& RealSystemCalls();

}  // namespace ratiokit
