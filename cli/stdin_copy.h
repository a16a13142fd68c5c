// "--settings -": the settings read from stdin once and kept in a temporary file, since
// start-up reads a settings file key by key, as the window does.
#pragma once

#include <istream>
#include <string>

namespace ratiokit {

class StdinCopy {
 public:
  explicit StdinCopy(std::istream& in) : in_(in) {}
  StdinCopy(const StdinCopy&) = delete;
  StdinCopy& operator=(const StdinCopy&) = delete;
  ~StdinCopy();

  // The copy's path, made at the first call; throws UsageError when it cannot be made.
  const std::string& Path();

 private:
  std::istream& in_;
  std::string path_;
};

}  // namespace ratiokit
