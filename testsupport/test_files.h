// Temporary folders and whole-file helpers for the tests, benchmarks and fuzz targets.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ratiokit::testing {

// A fresh folder, removed with everything in it.
class TempFolder {
 public:
  // Under `base`, or under the system's temporary folder when it is empty.
  explicit TempFolder(const std::string& base = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

std::string ReadWholeFile(const std::string& path);
// What `fd` gives until its end, or until a non-blocking descriptor has nothing more.
std::string ReadToEnd(int fd);
void WriteWholeFile(const std::string& path, const std::string& bytes);

struct ChildResult {
  int status = -1;
  std::string message;
};
// Runs `body` in a child process that has given up root for the "nobody" user and
// returns its exit status and the message it set. Only callable as root.
ChildResult RunAsNobody(const std::function<int(std::string& message)>& body);
inline constexpr unsigned kNobody = 65534;

}  // namespace ratiokit::testing
