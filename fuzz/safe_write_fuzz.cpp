// The safe write from any bytes: the shape of the target (missing, a file, links to a file,
// dangling, chained or looping links, a folder, a pipe with or without a reader, a path
// through a plain file, a descriptor), leftover temporaries beside it, a file system
// without unnamed files or a folder that refuses new ones, and one system call failing.
// Whatever happens, the target is the old content or the new one whole, its permission
// bits and links stay, nothing new is left beside it, and a failure gives its reason.
// The files live in a scratch folder under /dev/shm when it is usable.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "fuzz/fuzz_input.h"
#include "testsupport/failing_system_calls.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using testing::FailingCalls;
using testing::ReadToEnd;
using testing::Step;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "safe write rule broken: %s\n", what.c_str());
  std::abort();
}

const std::string& Folder() {
  static const testing::TempFolder folder(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
  return folder.Path();
}

// The folder stays open between inputs: a rewind reads its entries as they are now.
DIR* OpenFolder() {
  static DIR* const folder = opendir(Folder().c_str());
  if (folder == nullptr) Fail("the scratch folder is gone");
  return folder;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  DIR* folder = OpenFolder();
  rewinddir(folder);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What the folder held at the end of the last input, checked against its listing then.
std::vector<std::string>& LastNames() {
  static std::vector<std::string> names;
  return names;
}

void Clear() {
  for (const std::string& name : LastNames()) {
    const std::string path = Folder() + "/" + name;
    if (unlink(path.c_str()) != 0 && rmdir(path.c_str()) != 0) Fail("cannot clear " + path);
  }
  LastNames().clear();
}

// The bits a new file is given without a chmod, as the umask leaves them.
mode_t CreatedMode() {
  static const mode_t mode = [] {
    const mode_t mask = umask(0);
    umask(mask);
    return 0600 & ~mask;
  }();
  return mode;
}

void Put(const std::string& name, const std::string& bytes, mode_t mode) {
  const std::string path = Folder() + "/" + name;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      (mode != CreatedMode() && fchmod(fd, mode) != 0))
    Fail("cannot make " + path);
  close(fd);
}

std::optional<std::string> Get(const std::string& name) {
  const int fd = open((Folder() + "/" + name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

// What may be written through a stream that nobody reads until the write is over.
constexpr std::size_t kPipeRoom = 60000;

enum class Shape {
  Missing,
  File,
  LinkToFile,
  DanglingLink,
  LinkChain,
  LinkLoop,
  Folder,
  PipeWithReader,
  PipeWithoutReader,
  ThroughAPlainFile,
  LinkIntoAMissingFolder,
  OwnDescriptorOfAFile,
  OwnDescriptorOfAPipe,
  LinkToDevNull,
};
constexpr int kShapes = 14;

const std::string kTarget = "RatioKit.ini";

struct Case {
  Shape shape;
  std::string path;      // what the safe write is given
  std::string file;      // the regular file behind it, when there is one ("" otherwise)
  bool fileExists = false;
  std::string link;      // the link text of kTarget, for the link shapes
  int reader = -1;       // the reading end of a pipe
  int descriptor = -1;   // the descriptor behind /dev/fd/N
  std::optional<int> mustFailWith;
};

Case Make(Shape shape, const std::string& old, mode_t mode) {
  Case c;
  c.shape = shape;
  c.path = Folder() + "/" + kTarget;
  const std::string target = Folder() + "/" + kTarget;
  const auto link = [&](const std::string& text, const std::string& name) {
    if (symlink(text.c_str(), (Folder() + "/" + name).c_str()) != 0) Fail("cannot link " + name);
  };
  switch (shape) {
    case Shape::Missing:
      c.file = kTarget;
      break;
    case Shape::File:
      c.file = kTarget;
      c.fileExists = true;
      Put(kTarget, old, mode);
      break;
    case Shape::LinkToFile:
      c.file = "real.ini";
      c.fileExists = true;
      Put(c.file, old, mode);
      link(c.link = "real.ini", kTarget);
      break;
    case Shape::DanglingLink:
      c.file = "real.ini";
      link(c.link = "real.ini", kTarget);
      break;
    case Shape::LinkChain:
      c.file = "real.ini";
      c.fileExists = true;
      Put(c.file, old, mode);
      link("real.ini", "hop");
      link(c.link = Folder() + "/hop", kTarget);
      break;
    case Shape::LinkLoop:
      link(c.link = kTarget, kTarget);
      c.mustFailWith = ELOOP;
      break;
    case Shape::Folder:
      if (mkdir(target.c_str(), 0755) != 0) Fail("cannot make a folder");
      c.mustFailWith = EISDIR;
      break;
    case Shape::PipeWithReader:
    case Shape::PipeWithoutReader:
      if (mkfifo(target.c_str(), 0644) != 0) Fail("cannot make a pipe");
      if (shape == Shape::PipeWithReader) {
        c.reader = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (c.reader < 0) Fail("cannot open the pipe");
      } else {
        c.mustFailWith = ENXIO;
      }
      break;
    case Shape::ThroughAPlainFile:
      Put("plain", old, 0644);
      c.path = Folder() + "/plain/" + kTarget;
      c.mustFailWith = ENOTDIR;
      break;
    case Shape::LinkIntoAMissingFolder:
      link(c.link = "gone/real.ini", kTarget);
      c.mustFailWith = ENOENT;
      break;
    case Shape::OwnDescriptorOfAFile:
      c.file = "out.txt";
      c.descriptor = open((Folder() + "/out.txt").c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (c.descriptor < 0) Fail("cannot make out.txt");
      c.path = "/dev/fd/" + std::to_string(c.descriptor);
      break;
    case Shape::OwnDescriptorOfAPipe: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) Fail("cannot make a pipe");
      c.reader = ends[0];
      c.descriptor = ends[1];
      c.path = "/proc/self/fd/" + std::to_string(c.descriptor);
      break;
    }
    case Shape::LinkToDevNull:
      link(c.link = "/dev/null", kTarget);
      break;
  }
  return c;
}

// The shapes where a file by name takes the target's place; a stream is written as it is.
bool Replaced(Shape shape) {
  return shape == Shape::Missing || shape == Shape::File || shape == Shape::LinkToFile ||
         shape == Shape::DanglingLink || shape == Shape::LinkChain;
}

constexpr int kErrors[] = {EIO, ENOSPC, EDQUOT, EFBIG, EINTR, EAGAIN, EACCES, EROFS};
constexpr mode_t kModes[] = {0600, 0640, 0644, 0400, 0666, 0755, 04750, 0};

}  // namespace
}  // namespace ratiokit

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ratiokit;
  fuzz::FuzzInput in(data, size);
  const auto shape = static_cast<Shape>(in.Byte() % kShapes);
  // Root may write any file; anyone else is given files they may write.
  const mode_t mode = kModes[in.Byte() % 8] | (geteuid() == 0 ? 0 : 0600);
  const int leftovers = in.Byte() % 3;
  const int environment = in.Byte() % 3;
  const std::uint8_t fault = in.Byte();
  const int failAt = 1 + in.Byte() % 64;
  const int failError = kErrors[in.Byte() % 8];
  const std::size_t chunk = 1 + in.Byte() * std::size_t{16};
  const std::string old(std::size_t{in.Byte()} * 40, 'o');
  const int repeat = 1 + in.Byte() % 64;
  const std::string piece = in.Rest();
  std::string bytes;
  for (int i = 0; i < repeat; ++i) bytes += piece;
  if (shape == Shape::PipeWithReader || shape == Shape::OwnDescriptorOfAPipe)
    bytes.resize(std::min(bytes.size(), kPipeRoom));

  Clear();
  Case c = Make(shape, old, mode);
  // Leftovers of a killed writer of the same file, and names that only look like them.
  const std::string stem = Replaced(shape) ? c.file : kTarget;
  std::vector<std::string> removable;
  for (int i = 0; i < leftovers; ++i) {
    removable.push_back("." + stem + ".dead" + std::to_string(i) + ".tmp");
    Put(removable.back(), old, 0600);
  }
  Put("." + stem + ".zz.tmp", "not ours", 0600);
  Put("." + stem + "x.1.tmp", "not ours", 0600);
  const std::vector<std::string> before = Names();
  struct stat oldStat {};
  const bool hadFile = c.fileExists && stat((Folder() + "/" + c.file).c_str(), &oldStat) == 0;

  FailingCalls calls;
  // No step fails past its 64th call: a write in more than twice as many pieces only
  // repeats the same short writes, a thousandfold for a long content in pieces of a byte.
  calls.chunk = std::max(chunk, (std::max(bytes.size(), old.size()) + 127) / 128);
  if (environment == 1) calls.always = {{Step::CreateUnnamed, EOPNOTSUPP}};
  if (environment == 2) calls.always = {{Step::CreateUnnamed, EACCES}, {Step::CreateNamed, EACCES}};
  if (fault != 0) {
    calls.failStep = static_cast<Step>((fault - 1) % testing::kStepCount);
    calls.failAt = failAt;
    calls.failError = failError;
  }
  const IoResult<> written = SafeWriteFile(c.path, bytes, calls);
  const bool faultless = fault == 0 && environment == 0;

  if (written && !written.Reason().empty()) Fail("a success with a reason");
  if (!written && written.Reason().empty()) Fail("a failure without a reason");
  if (c.mustFailWith) {
    if (written) Fail("a write that cannot succeed succeeded");
    if (faultless && written.Reason() != std::strerror(*c.mustFailWith))
      Fail("'" + written.Reason() + "' instead of '" + std::strerror(*c.mustFailWith) + "'");
  } else if (faultless && !written) {
    Fail("a write with nothing failing failed: " + written.Reason());
  }

  // The file behind the target: the new content whole, or the old one (or none) as it was.
  if (!c.file.empty()) {
    const std::optional<std::string> now = Get(c.file);
    if (written && now != bytes) Fail("a successful write left other content");
    if (!written && c.shape != Shape::OwnDescriptorOfAFile) {
      if (c.fileExists ? now != old : now.has_value())
        Fail("a failed write changed " + c.file);
    }
    if (hadFile) {
      struct stat st {};
      if (stat((Folder() + "/" + c.file).c_str(), &st) != 0 ||
          (st.st_mode & 07777) != (oldStat.st_mode & 07777))
        Fail("the permission bits of " + c.file + " changed");
    }
  }
  if (c.reader >= 0) {
    const std::string received = ReadToEnd(c.reader);
    if (written && received != bytes) Fail("the stream did not get the content whole");
    if (!written && bytes.compare(0, received.size(), received) != 0)
      Fail("the stream got bytes that are not the content");
    close(c.reader);
  }
  if (c.descriptor >= 0) close(c.descriptor);

  // Links stay links to where they pointed.
  if (!c.link.empty()) {
    char text[4096];
    const ssize_t n = readlink((Folder() + "/" + kTarget).c_str(), text, sizeof text);
    if (n < 0 || std::string(text, static_cast<size_t>(n)) != c.link) Fail("a link was replaced");
  }

  // Nothing new beside the target; a success takes the leftovers of its own file away.
  std::vector<std::string> expected = before;
  if (written && Replaced(shape)) {
    for (const std::string& name : removable)
      expected.erase(std::remove(expected.begin(), expected.end(), name), expected.end());
    if (!c.fileExists) expected.push_back(c.file);
    std::sort(expected.begin(), expected.end());
  }
  LastNames() = Names();
  if (LastNames() != expected) {
    std::string listing;
    for (const std::string& name : LastNames()) listing += " " + name;
    Fail("the folder holds" + listing);
  }
  return 0;
}
