// The safe write under faults: each system call it makes fails in turn, and a writer is
// killed at random moments. The target is always the old file or the new one, whole, and
// nothing is left beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/safe_write.h"
#include "files/system_calls.h"
#include "testsupport/failing_system_calls.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using testing::FailingCalls;
using testing::ReadWholeFile;
using testing::Step;
using testing::StepName;
using testing::TempFolder;
using testing::WriteWholeFile;

struct Scenario {
  const char* name;
  bool targetExists;
  std::map<Step, int> always;
  // Steps whose failure the write gets round by another way, so that it still succeeds.
  std::set<Step> bypassed;
};

const std::string kOld(3000, 'o');
const std::string kNew(5500, 'n');

TEST(SafeWriteFaults, EveryStepFailingLeavesTheOldOrTheNewFileWholeAndNothingBeside) {
  const std::vector<Scenario> scenarios = {
      {"new file", false, {}, {Step::CreateUnnamed, Step::Link}},
      {"replacement", true, {}, {Step::CreateUnnamed, Step::Link}},
      {"new file, no O_TMPFILE", false, {{Step::CreateUnnamed, EOPNOTSUPP}}, {}},
      {"replacement, no O_TMPFILE",
       true,
       {{Step::CreateUnnamed, EOPNOTSUPP}},
       {Step::CreateNamed, Step::InPlaceRead}},
      {"in place (the folder refuses new files)",
       true,
       {{Step::CreateUnnamed, EACCES}, {Step::CreateNamed, EACCES}},
       {Step::InPlaceRead}},
  };
  int failures = 0;
  for (const Scenario& scenario : scenarios) {
    // A clean run first, to know how many calls of each step there are to fail.
    std::map<Step, int> counts;
    {
      TempFolder folder;
      if (scenario.targetExists) WriteWholeFile(folder / "RatioKit.ini", kOld);
      FailingCalls calls;
      calls.always = scenario.always;
      ASSERT_TRUE(SafeWriteFile(folder / "RatioKit.ini", kNew, calls)) << scenario.name;
      ASSERT_EQ(ReadWholeFile(folder / "RatioKit.ini"), kNew);
      counts = calls.counts;
    }
    for (const auto& [step, count] : counts) {
      if (scenario.always.count(step) != 0) continue;
      for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(std::string(scenario.name) + ": " + StepName(step) + " #" + std::to_string(n));
        TempFolder folder;
        const std::string path = folder / "RatioKit.ini";
        if (scenario.targetExists) {
          WriteWholeFile(path, kOld);
          chmod(path.c_str(), 0640);
        }
        FailingCalls calls;
        calls.always = scenario.always;
        calls.failStep = step;
        calls.failAt = n;
        const IoResult<> written = SafeWriteFile(path, kNew, calls);
        if (scenario.bypassed.count(step) != 0) {
          EXPECT_TRUE(written) << written.Reason();
        } else {
          EXPECT_FALSE(written);
          EXPECT_EQ(written.Reason(), std::strerror(EIO));
          ++failures;
        }
        if (written) {
          EXPECT_EQ(ReadWholeFile(path), kNew);
        } else if (scenario.targetExists) {
          EXPECT_EQ(ReadWholeFile(path), kOld);
        }
        const bool present = written || scenario.targetExists;
        EXPECT_EQ(folder.Names(),
                  present ? std::vector<std::string>{"RatioKit.ini"} : std::vector<std::string>{});
        if (scenario.targetExists) {
          struct stat st {};
          ASSERT_EQ(stat(path.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
      }
    }
  }
  // Every step of every path was reached and failed at least once.
  EXPECT_GT(failures, 30);
}

// A pipe cannot take back what it was given: a failed stream write is reported, and
// nothing is made beside the pipe.
TEST(SafeWriteFaults, StreamStepFailingIsReported) {
  for (const Step step : {Step::OpenTarget, Step::Write, Step::Sync}) {
    SCOPED_TRACE(StepName(step));
    TempFolder folder;
    const std::string path = folder / "pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    // The pipe's buffer takes the whole content, so no reader thread is needed.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FailingCalls calls;
    calls.failStep = step;
    calls.failAt = step == Step::Write ? 3 : 1;
    const IoResult<> written = SafeWriteFile(path, kNew, calls);
    std::string received(kNew.size(), '\0');
    const ssize_t n = read(reader, received.data(), received.size());
    received.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    close(reader);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Reason(), std::strerror(EIO));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"pipe"});
    if (step == Step::Write) {
      EXPECT_EQ(received, std::string(2000, 'n'));
    }
  }
}

// Lists the folder at every write of the content: with an unnamed temporary file the folder
// shows nothing new however long the write takes, so a kill then leaves nothing.
class ListingCalls : public SystemCalls {
 public:
  explicit ListingCalls(const TempFolder& folder) : folder_(folder) {}
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    seen.insert(folder_.Names());
    return SystemCalls::Write(fd, data, size);
  }
  std::set<std::vector<std::string>> seen;

 private:
  const TempFolder& folder_;
};

TEST(SafeWriteKill, NothingIsNamedBesideTheTargetWhileItIsWritten) {
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "replacement" : "new file");
    TempFolder folder;
    if (exists) WriteWholeFile(folder / "RatioKit.ini", kOld);
    ListingCalls calls(folder);
    ASSERT_TRUE(SafeWriteFile(folder / "RatioKit.ini", kNew, calls));
    ASSERT_FALSE(calls.seen.empty());
    const std::vector<std::string> before =
        exists ? std::vector<std::string>{"RatioKit.ini"} : std::vector<std::string>{};
    EXPECT_EQ(calls.seen, std::set<std::vector<std::string>>{before});
  }
}

// A child writes two large contents in turn as fast as it can and is killed at a random
// moment, 200 times.
TEST(SafeWriteKill, KilledWriterLeavesAWholeFile) {
  TempFolder folder;
  const std::string path = folder / "RatioKit.ini";
  const std::string first(256 * 1024, 'a');
  const std::string second(192 * 1024, 'b');
  WriteWholeFile(path, kOld);
  std::mt19937 random(20260214);
  std::uniform_int_distribution<int> delay(0, 8000);
  int leftBehind = 0;
  constexpr int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      bool told = false;
      for (int i = 0;; ++i) {
        SafeWriteFile(path, i % 2 == 0 ? first : second).Ignore();
        if (!told) {
          told = write(ready[1], "r", 1) == 1;
        }
      }
    }
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string content = ReadWholeFile(path);
    ASSERT_TRUE(content == first || content == second) << content.size() << " bytes";
    const std::size_t names = folder.Names().size();
    ASSERT_LE(names, 2u);
    leftBehind += names == 2 ? 1 : 0;
  }
  // Only a kill between the link and the rename can leave a name. That moment is short, but
  // on a loaded machine the writer is often put aside right after the link, so the bound is
  // loose: a writer that filled a named file leaves one at about every other kill.
  EXPECT_LE(leftBehind * 4, kKills) << leftBehind << " kills left a temporary file";
  ASSERT_TRUE(SafeWriteFile(path, "done"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"RatioKit.ini"});
}

}  // namespace
}  // namespace ratiokit
