#include "testsupport/failing_system_calls.h"

#include <fcntl.h>

#include <algorithm>

namespace ratiokit::testing {

const char* StepName(Step step) {
  switch (step) {
    case Step::CreateUnnamed:
      return "create unnamed";
    case Step::CreateNamed:
      return "create named";
    case Step::OpenTarget:
      return "open target";
    case Step::Write:
      return "write";
    case Step::Sync:
      return "fsync";
    case Step::Permissions:
      return "permission copy";
    case Step::Link:
      return "link";
    case Step::Rename:
      return "rename";
    case Step::InPlaceRead:
      return "in-place read";
    case Step::InPlaceWrite:
      return "in-place write";
    case Step::InPlaceTruncate:
      return "in-place truncate";
  }
  return "?";
}

int FailingCalls::Open(const char* path, int flags, mode_t mode) {
  const Step step = (flags & O_TMPFILE) == O_TMPFILE ? Step::CreateUnnamed
                    : (flags & O_CREAT) != 0         ? Step::CreateNamed
                                                     : Step::OpenTarget;
  if (Fails(step)) return -1;
  return SystemCalls::Open(path, flags, mode);
}

ssize_t FailingCalls::Write(int fd, const void* data, std::size_t size) {
  if (Fails(Step::Write)) return -1;
  return SystemCalls::Write(fd, data, std::min(size, chunk));
}

ssize_t FailingCalls::PWrite(int fd, const void* data, std::size_t size, off_t offset) {
  if (Fails(Step::InPlaceWrite)) return -1;
  return SystemCalls::PWrite(fd, data, std::min(size, chunk), offset);
}

ssize_t FailingCalls::PRead(int fd, void* data, std::size_t size, off_t offset) {
  if (Fails(Step::InPlaceRead)) return -1;
  return SystemCalls::PRead(fd, data, size, offset);
}

int FailingCalls::FSync(int fd) { return Fails(Step::Sync) ? -1 : SystemCalls::FSync(fd); }

int FailingCalls::FChmod(int fd, mode_t mode) {
  return Fails(Step::Permissions) ? -1 : SystemCalls::FChmod(fd, mode);
}

int FailingCalls::FTruncate(int fd, off_t size) {
  return Fails(Step::InPlaceTruncate) ? -1 : SystemCalls::FTruncate(fd, size);
}

int FailingCalls::LinkAt(int fromFolder, const char* from, int toFolder, const char* to,
                         int flags) {
  if (Fails(Step::Link)) return -1;
  return SystemCalls::LinkAt(fromFolder, from, toFolder, to, flags);
}

int FailingCalls::Rename(const char* from, const char* to) {
  return Fails(Step::Rename) ? -1 : SystemCalls::Rename(from, to);
}

bool FailingCalls::Fails(Step step) {
  const int n = ++counts[step];
  if (const auto found = always.find(step); found != always.end()) {
    errno = found->second;
    return true;
  }
  if (failStep == step && n == failAt) {
    errno = failError;
    return true;
  }
  return false;
}

}  // namespace ratiokit::testing
