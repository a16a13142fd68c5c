// Times whole processes from spawn to exit, the commands taking turns so a change in the
// machine's load touches each alike; prints each command's median and its ratio to the
// first. Usage: ratiokit_process_timer RUNS COMMAND... (a COMMAND is one argument, its
// words split at blanks). stdout of the commands goes to /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> Words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Microseconds from spawn to the end of the wait; negative when the run failed.
double RunOnce(std::vector<std::string>& words, posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS COMMAND...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<std::vector<std::string>> commands;
  for (int i = 2; i < argc; ++i) commands.push_back(Words(argv[i]));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  std::vector<std::vector<double>> times(commands.size());
  for (int run = -1; run < runs; ++run) {  // run -1 warms the page cache
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const double t = RunOnce(commands[c], actions);
      if (t < 0) {
        std::fprintf(stderr, "%s failed\n", argv[2 + c]);
        return 1;
      }
      if (run >= 0) times[c].push_back(t);
    }
  }
  double first = 0;
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::vector<double>& t = times[c];
    std::sort(t.begin(), t.end());
    const double median =
        t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
    if (c == 0) first = median;
    std::printf("%-40s median %8.1f us  ratio %.2f\n", argv[2 + c], median, median / first);
  }
  return 0;
}
