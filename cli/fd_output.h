// stdout as the command writes it: a buffer over a file descriptor that keeps the
// system's reason when a write fails, so the command can say why it stopped.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace ratiokit {

class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  // 0 until a write fails, then that write's errno; nothing is written after it.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Why writing `out` failed, in the system's words ("No space left on device"): the
// reason its FdOutputBuffer kept, or an input/output error for any other stream.
std::string WriteFailureReason(const std::ostream& out);

}  // namespace ratiokit
