// System calls for the safe write that fail on demand: some steps always (a file system
// without O_TMPFILE, a folder that refuses new files) and one chosen call of one step once.
#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <optional>

#include "files/system_calls.h"

namespace ratiokit::testing {

enum class Step {
  CreateUnnamed,
  CreateNamed,
  OpenTarget,
  Write,
  Sync,
  Permissions,
  Link,
  Rename,
  InPlaceRead,
  InPlaceWrite,
  InPlaceTruncate,
};
inline constexpr int kStepCount = 11;

const char* StepName(Step step);

// Counts the calls of each step. Writes go in pieces of at most `chunk` bytes, so that a
// write can fail part way.
class FailingCalls : public SystemCalls {
 public:
  std::map<Step, int> always;  // step -> errno
  std::optional<Step> failStep;
  int failAt = 0;  // 1 for the first call of failStep
  int failError = EIO;
  std::size_t chunk = 1000;
  std::map<Step, int> counts;

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  ssize_t PWrite(int fd, const void* data, std::size_t size, off_t offset) override;
  ssize_t PRead(int fd, void* data, std::size_t size, off_t offset) override;
  int FSync(int fd) override;
  int FChmod(int fd, mode_t mode) override;
  int FTruncate(int fd, off_t size) override;
  int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) override;
  int Rename(const char* from, const char* to) override;

 private:
  bool Fails(Step step);
};

}  // namespace ratiokit::testing
