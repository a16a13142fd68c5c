/*
 * Gives tests scratch folders, whole-file reads and writes, and a way to run code without root.
 * The helpers throw std::runtime_error when a call they check fails, while folder cleanup swallows
 * errors because it runs in a destructor. The child process sends its message back through a pipe,
 * which the parent drains with the same read loop that is offered to callers.
 */
#include "testsupport/test_files.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ratiokit::testing {

TempFolder::TempFolder(const std::string& base) {
  const std::filesystem::path parent =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  // mkdtemp replaces the six X characters in place, so this must be a writable string, and it
  // holds the real path afterwards.
  std::string pattern = parent / "ratiokit-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // The unprivileged children must be able to reach the files inside.
  chmod(path_.c_str(), 0755);
}

TempFolder::~TempFolder() {
  // A test may have taken the write bit from the folder or one inside it.
  std::error_code ignored;
  namespace fs = std::filesystem;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  // Each folder gets its permissions back before the increment that descends into it; the other
  // order would fail to open a locked one.
  for (fs::recursive_directory_iterator it(path_, ignored), end; !ignored && it != end;
       it.increment(ignored)) {
    if (it->is_directory(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string ReadToEnd(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  // Zero means end of file and a negative result an error such as EAGAIN; both end the loop and
  // keep the bytes gathered so far.
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

ChildResult RunAsNobody(const std::function<int(std::string& message)>& body) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(channel[0]);
    // The user ID goes last, since changing groups needs the root privilege it gives up.
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0)
      _exit(125);
    std::string message;
    const int status = body(message);
    if (write(channel[1], message.data(), message.size()) < 0) _exit(126);
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or flush twice.
    _exit(status);
  }
  // While the parent holds a write end, the read below never sees the end of the pipe.
  close(channel[1]);
  ChildResult result;
  // Draining comes before waitpid, as a child blocked on a full pipe would never exit.
  result.message = ReadToEnd(channel[0]);
  close(channel[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
  // Death by signal 9 gives 137, as in a shell.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace ratiokit::testing
