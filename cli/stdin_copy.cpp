#include "cli/stdin_copy.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "cli/command_line.h"

namespace ratiokit {

StdinCopy::~StdinCopy() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

const std::string& StdinCopy::Path() {
  if (!path_.empty()) return path_;
  const std::string text((std::istreambuf_iterator<char>(in_)), std::istreambuf_iterator<char>());
  std::error_code ec;
  std::string name = (std::filesystem::temp_directory_path(ec) / "ratiokit-report-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  const auto refuse = [&](int error) {
    throw UsageError{"--settings -: cannot keep a copy of stdin: " +
                     std::string(std::strerror(error))};
  };
  if (fd < 0) refuse(errno);
  path_ = name;
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      refuse(error);
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return path_;
}

}  // namespace ratiokit
