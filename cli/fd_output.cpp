#include "cli/fd_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ratiokit {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool FdOutputBuffer::Drain() {
  const char* from = pbase();
  const char* const end = pptr();
  while (error_ == 0 && from < end) {
    const ssize_t written = ::write(fd_, from, static_cast<std::size_t>(end - from));
    if (written >= 0) {
      from += written;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr() && !Drain()) break;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize step = room < count - done ? room : count - done;
    std::memcpy(pptr(), text + done, static_cast<std::size_t>(step));
    pbump(static_cast<int>(step));
    done += step;
  }
  return done;
}

int FdOutputBuffer::sync() { return Drain() ? 0 : -1; }

std::string WriteFailureReason(const std::ostream& out) {
  const auto* buffer = dynamic_cast<const FdOutputBuffer*>(out.rdbuf());
  return std::strerror(buffer && buffer->Error() != 0 ? buffer->Error() : EIO);
}

}  // namespace ratiokit
