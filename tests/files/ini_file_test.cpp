/*
 * Checks reading, writing and deleting settings through IniFile, mostly on real files in a
 * temporary folder and partly on a MemoryFileSystem. A typical test puts bytes in place, runs a
 * few operations and compares the whole file, so that untouched lines, line ends and encoding
 * count as much as the changed value. IniFile sees the file's present content at each operation.
 * IniDocument, which works on text alone, is tested directly for reads that follow edits.
 */
#include "files/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/ini_document.h"
#include "files/memory_file_system.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using namespace std::string_literals;
using testing::ReadWholeFile;
using testing::RunAsNobody;
using testing::TempFolder;
using testing::WriteWholeFile;

// The order of the members matters: the path is built from the folder and ini_ from the path. No
// file exists yet when a test starts.
class IniFileInFolder : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string path_ = folder_ / "RatioKit.ini";
  IniFile ini_{path_};
};

TEST_F(IniFileInFolder, MissingFileReadsEmptyAndDeletingCreatesNothing) {
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "");
  // Asked with both defaults, so that the answer is shown to be the default and not a fixed value.
  // The delete below counts as a success because there is nothing to remove.
  EXPECT_TRUE(ini_.ReadBool("Main", "Metric", true));
  EXPECT_FALSE(ini_.ReadBool("Main", "Metric", false));
  EXPECT_TRUE(ini_.DeleteKey("Defaults", "TyreSize"));
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(IniFileInFolder, WritesBuildTheFileInTheirOrderWithCrLf) {
  ASSERT_TRUE(ini_.WriteBool("Main", "Metric", true));
  ASSERT_TRUE(ini_.WriteString("Defaults", "Final", "3.650"));
  ASSERT_TRUE(ini_.WriteString("Defaults", "RevMax", ""));
  ASSERT_TRUE(ini_.WriteBool("Main", "Shown", false));
  // Shown is written last but joins its section, ahead of the blank line that sets off [Defaults].
  // An empty value still leaves its key in the file.
  EXPECT_EQ(ReadWholeFile(path_),
            "[Main]\r\nMetric=1\r\nShown=0\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=\r\n");
  // Section and key names match without regard to case.
  EXPECT_EQ(ini_.ReadString("defaults", "FINAL"), "3.650");
  EXPECT_FALSE(ini_.ReadBool("Main", "Shown", true));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"RatioKit.ini"});
}

TEST_F(IniFileInFolder, EveryOperationSeesTheFileAsItIsNow) {
  ASSERT_TRUE(ini_.WriteString("Defaults", "Final", "3.650"));
  // Changes the file behind ini_'s back, and with LF line ends: the next write must keep these new
  // values and end its own line with LF too.
  WriteWholeFile(path_, "[Defaults]\nFinal=4.100\nRevMax=7000\n");
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "4.100");
  ASSERT_TRUE(ini_.WriteString("Defaults", "Gear1", "3.462"));
  EXPECT_EQ(ReadWholeFile(path_), "[Defaults]\nFinal=4.100\nRevMax=7000\nGear1=3.462\n");
  ASSERT_TRUE(ini_.DeleteKey("Defaults", "revmax"));
  EXPECT_EQ(ReadWholeFile(path_), "[Defaults]\nFinal=4.100\nGear1=3.462\n");
}

TEST_F(IniFileInFolder, UnchangedDeleteLeavesTheFileAlone) {
  WriteWholeFile(path_, "[Defaults]\nFinal=1\n");
  const auto before = std::filesystem::last_write_time(path_);
  // A file replaced by a new one would have another inode, and one written in place another write
  // time; both are compared, so either kind of needless write shows.
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  ASSERT_TRUE(ini_.DeleteKey("Defaults", "TyreSize"));
  struct stat after {};
  ASSERT_EQ(stat(path_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, st.st_ino);
  EXPECT_EQ(std::filesystem::last_write_time(path_), before);
}

// Writes and deletes report success without touching the file system, so callers need no special
// case; reads give their defaults.
TEST(IniFile, EmptyPathMeansNoSettingsFile) {
  MemoryFileSystem memory;
  IniFile ini("", memory);
  EXPECT_TRUE(ini.WriteString("Defaults", "Final", "3.650"));
  EXPECT_TRUE(ini.WriteBool("Main", "Metric", false));
  EXPECT_TRUE(ini.DeleteKey("Defaults", "Final"));
  EXPECT_EQ(memory.WriteCount(), 0);
  EXPECT_EQ(ini.ReadString("Defaults", "Final"), "");
  EXPECT_TRUE(ini.ReadBool("Main", "Metric", true));
}

TEST(IniFile, RefusedWritesChangeNothing) {
  TempFolder folder;
  WriteWholeFile(folder / "plain", "x");
  std::filesystem::create_directory(folder / "RatioKit.ini");
  // Two places that cannot hold the file: a path that runs through a plain file, and one already
  // taken by a folder.
  for (const std::string& path : {folder / "plain/RatioKit.ini", folder / "RatioKit.ini"}) {
    SCOPED_TRACE(path);
    IniFile ini(path);
    EXPECT_EQ(ini.FullPath(), path);
    EXPECT_FALSE(ini.WriteString("Defaults", "Final", "1"));
    EXPECT_FALSE(ini.WriteBool("Main", "Metric", true));
    // The result of the delete is left open here; what counts is that nothing on disk changes.
    ini.DeleteKey("Defaults", "Final").Ignore();
    EXPECT_EQ(ini.ReadString("Defaults", "Final"), "");
    EXPECT_FALSE(ini.ReadBool("Main", "Metric", false));
  }
  EXPECT_EQ(ReadWholeFile(folder / "plain"), "x");
  EXPECT_TRUE(std::filesystem::is_empty(folder / "RatioKit.ini"));
}

TEST(IniFile, RelativePathIsNamedAsAbsolute) {
  TempFolder folder;
  WriteWholeFile(folder / "plain", "x");
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  // Created while the temporary folder is current and used after the old one is back, so the full
  // path must have been fixed in the constructor. The expected name uses canonical because the
  // current folder is reported with links resolved.
  IniFile ini("./plain/RatioKit.ini");
  std::filesystem::current_path(saved);
  EXPECT_FALSE(ini.WriteString("Main", "Metric", "1"));
  EXPECT_EQ(ini.FullPath(),
            std::filesystem::canonical(folder.Path()).string() + "/plain/RatioKit.ini");
}

// A path already absolute and normal is taken as it is; any other goes through the
// library's normal form. Both must give what the library gives.
TEST(IniFile, AbsolutePathIsTheNormalForm) {
  // The list mixes paths that are already normal with ones that are not: "/a/../b" becomes "/b",
  // while "/.hidden/..x/..." stays, since names that merely begin with dots mean nothing special.
  for (const std::string path :
       {"/fuzz/RatioKit.ini", "/", "/a//b", "/a/./b", "/a/../b", "/a/b/", "/a/b/.", "/a/..", "//a",
        "/.hidden/..x/...", "relative/x", "./x", ""}) {
    // An empty path must stay empty, because IniFile takes it to mean that there is no settings
    // file.
    const std::string expected =
        path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
    EXPECT_EQ(AbsolutePath(path), expected) << path;
  }
}

TEST_F(IniFileInFolder, PipeInTheFilesPlaceNeverBlocks) {
  // Opening a pipe to read normally waits for a writer, and none ever comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0);
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "");
  EXPECT_FALSE(ini_.WriteString("Defaults", "Final", "1"));
  ini_.DeleteKey("Defaults", "Final").Ignore();
}

TEST_F(IniFileInFolder, BinaryJunkIsReadAndKept) {
  // The fixed seed gives the same junk in every run, so a failure can be repeated.
  std::mt19937 random(20260101);
  std::string junk(64 * 1024, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xff);
  WriteWholeFile(path_, junk);
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "");
  EXPECT_TRUE(ini_.ReadBool("Main", "Metric", true));
  ASSERT_TRUE(ini_.WriteString("Defaults", "Final", "3.650"));
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.650");
  const std::string after = ReadWholeFile(path_);
  // The new setting may only come after the junk, whose bytes must all be unchanged.
  EXPECT_EQ(after.substr(0, junk.size()), junk);
}

TEST_F(IniFileInFolder, TenMegabyteLines) {
  // Three lines of 10 MiB: one without an equals sign, one as a value, and a last one of brackets
  // without a line end.
  const std::string digits(10 * 1024 * 1024, '7');
  WriteWholeFile(path_, "[Defaults]\r\n" + digits + "\r\nFinal=" + digits + "\r\nGear1=3.5\r\n" +
                            std::string(10 * 1024 * 1024, '['));
  EXPECT_EQ(ini_.ReadString("Defaults", "Gear1"), "3.5");
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), digits);
  ASSERT_TRUE(ini_.WriteString("Defaults", "Final", "1.000"));
  ASSERT_TRUE(ini_.WriteString("Defaults", "Gear2", "2.000"));
  // Final is replaced where it stands, and Gear2 goes after Gear1, ahead of the line of brackets,
  // which stays last.
  EXPECT_EQ(ReadWholeFile(path_), "[Defaults]\r\n" + digits +
                                      "\r\nFinal=1.000\r\nGear1=3.5\r\nGear2=2.000\r\n" +
                                      std::string(10 * 1024 * 1024, '['));
}

TEST_F(IniFileInFolder, HundredMegabyteFile) {
  std::string text = "[Defaults]\n";
  const std::string filler = "; a comment line of some length to fill the file up\n";
  while (text.size() < 100 * 1024 * 1024) text += filler;
  // The key comes after more than 100 MiB of comments, so finding it means going through the whole
  // file.
  text += "Final=3.650\n";
  WriteWholeFile(path_, text);
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.650");
  ASSERT_TRUE(ini_.WriteString("Defaults", "Final", "3.700"));
  // 3.650 and 3.700 are equally long, so the size must stay exactly the same.
  EXPECT_EQ(std::filesystem::file_size(path_), text.size());
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.700");
}

struct EncodedFileCase {
  const char* name;
  std::string before;
  std::string after;  // once Final is written
};

// A file saved by an editor that marks its encoding reads as the text it holds, and a write
// keeps the mark and the encoding.
TEST_F(IniFileInFolder, MarkedEncodingsAreReadAndKept) {
  // The UTF-16 texts hold zero bytes, so they need the s suffix to keep their full length. An
  // octal escape takes up to three digits, so a zero byte before a digit is written in full: \0000
  // is a zero byte and then the character 0. The little-endian file uses CR LF and the big-endian
  // one LF, and the added lines must follow each.
  const std::vector<EncodedFileCase> cases = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF[Main]\r\nMetric=0\r\n",
       "\xEF\xBB\xBF[Main]\r\nMetric=0\r\n\r\n[Defaults]\r\nFinal=3.650\r\n"},
      {"UTF-16 little-endian", "\xFF\xFE[\0M\0a\0i\0n\0]\0\r\0\n\0M\0e\0t\0r\0i\0c\0=\0000\0"s,
       "\xFF\xFE[\0M\0a\0i\0n\0]\0\r\0\n\0M\0e\0t\0r\0i\0c\0=\0000\0\r\0\n\0\r\0\n\0"
       "[\0D\0e\0f\0a\0u\0l\0t\0s\0]\0\r\0\n\0F\0i\0n\0a\0l\0=\0003\0.\0006\0005\0000\0\r\0\n\0"s},
      {"UTF-16 big-endian", "\xFE\xFF\0[\0M\0a\0i\0n\0]\0\n\0M\0e\0t\0r\0i\0c\0=\0000\0\n"s,
       "\xFE\xFF\0[\0M\0a\0i\0n\0]\0\n\0M\0e\0t\0r\0i\0c\0=\0000\0\n\0\n"
       "\0[\0D\0e\0f\0a\0u\0l\0t\0s\0]\0\n\0F\0i\0n\0a\0l\0=\0003\0.\0006\0005\0000\0\n"s},
  };
  for (const EncodedFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(path_, c.before);
    // The default is the opposite of the stored value, so a file that was not understood would
    // fail here.
    EXPECT_FALSE(ini_.ReadBool("Main", "Metric", true));
    ASSERT_TRUE(ini_.WriteString("Defaults", "Final", "3.650"));
    EXPECT_EQ(ReadWholeFile(path_), c.after);
    EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.650");
  }
}

// Bytes marked as UTF-16 that are no UTF-16 are not text: nothing 8-bit is added to them.
TEST_F(IniFileInFolder, FileThatIsNoTextIsNeverWrittenTo) {
  // The bytes 34 D8 are the first half of a surrogate pair with no second half after them, and the
  // text ends in the middle of a two-byte unit.
  const std::string broken = "\xFF\xFE[\0M\0]\0\r\0\n\0\x34\xD8K\0=\0001\0\r"s;
  WriteWholeFile(path_, broken);
  EXPECT_EQ(ini_.ReadString("M", "K"), "");
  EXPECT_FALSE(ini_.WriteString("Defaults", "Final", "3.650"));
  // Deleting is refused as well, although the bytes seem to hold this key.
  EXPECT_FALSE(ini_.DeleteKey("M", "K"));
  EXPECT_EQ(ReadWholeFile(path_), broken);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"RatioKit.ini"});
}

// The files are made by root, and the operations then run in a child without its rights. Any other
// user cannot set this up, so the tests are skipped.
class IniFileAsNobody : public IniFileInFolder {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  }
};

TEST_F(IniFileAsNobody, RefusedWriteAndDeleteLeaveARootOwnedFileByteForByte) {
  const std::string old = "[Main]\r\nMetric=0\r\n\r\n[Defaults]\r\nTyreDiam=22.50\r\n";
  WriteWholeFile(path_, old);
  // Others may read the file but not write it, so the refusal comes from the write and not from
  // the read before it.
  chmod(path_.c_str(), 0644);
  // The reason is handed back through message, and the comparison is made in the parent, where a
  // failure counts.
  const auto write = RunAsNobody([&](std::string& message) {
    message = ini_.WriteString("Defaults", "Final", "3.650").Reason();
    return 0;
  });
  EXPECT_EQ(write.message, "Permission denied");
  const auto remove = RunAsNobody([&](std::string& message) {
    message = ini_.DeleteKey("Defaults", "TyreDiam").Reason();
    return 0;
  });
  EXPECT_EQ(remove.message, "Permission denied");
  EXPECT_EQ(ReadWholeFile(path_), old);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"RatioKit.ini"});
}

// A document answers its first read by a scan of the text and later ones from an index of
// it; after every change, both must see the text as it is now.
TEST(IniDocument, EveryReadSeesTheTextAsItIsNow) {
  IniDocument document = IniDocument::FromText("[D]\r\nA=1\r\nB=2\r\n[M]\r\nF=0\r\n");
  // Two passes, so that both ways of answering are asked after every change. The default for the
  // flag is its opposite, so a key that was not found cannot pass.
  const auto expect = [&](const char* a, const char* b, bool flag) {
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(document.ReadString("D", "A"), a);
      EXPECT_EQ(document.ReadString("D", "B"), b);
      EXPECT_EQ(document.ReadBool("M", "F", !flag), flag);
    }
  };
  expect("1", "2", false);
  // A longer value moves what follows it.
  document.WriteString("D", "A", "333");
  expect("333", "2", false);
  document.WriteBool("M", "F", true);
  expect("333", "2", true);
  EXPECT_TRUE(document.DeleteKey("D", "B"));
  expect("333", "", true);
  // One call applies several edits to a section: a value sets the key, adding it if it is missing,
  // and nullopt removes it.
  const IniEdit edits[] = {{"B", "4"}, {"A", std::nullopt}};
  document.EditSection("D", edits);
  expect("", "4", true);
  EXPECT_EQ(document.Text(), "[D]\r\nB=4\r\n[M]\r\nF=1\r\n");
}

}  // namespace
}  // namespace ratiokit

namespace ratiokit {
namespace {

// The fuzz targets run on memory: the same operations must give the same bytes there.
TEST(IniFileInMemory, GivesTheBytesTheDiskGives) {
  TempFolder folder;
  const std::string path = folder / "RatioKit.ini";
  MemoryFileSystem memory;
  const std::string start = "; kept\n[Defaults]\nTyreDiam=22.50\n";
  WriteWholeFile(path, start);
  memory.Put(path, start);
  // Runs the same steps on the disk file and on the one in memory. The results are compared with
  // each other below, not with a text written out here.
  for (IniFile ini : {IniFile(path), IniFile(path, memory)}) {
    ASSERT_TRUE(ini.WriteBool("Main", "Metric", false));
    ASSERT_TRUE(ini.DeleteKey("Defaults", "TyreDiam"));
    ASSERT_TRUE(ini.WriteString("Defaults", "TyreSize", "175/65x14"));
    EXPECT_EQ(ini.ReadString("Defaults", "TyreSize"), "175/65x14");
    EXPECT_FALSE(ini.ReadBool("Main", "Metric", true));
  }
  EXPECT_EQ(memory.Get(path), ReadWholeFile(path));
}

TEST(IniFileInMemory, UnreadableOrUnwritableFileIsKept) {
  MemoryFileSystem memory;
  memory.Put("/a.ini", "[D]\nK=1\n");
  memory.Put("/b.ini", "[D]\nK=1\n");
  // A write has to read the file first. If a refused read counted as an empty file, the write
  // would replace everything with the one new key, so it must be refused with the same reason.
  memory.RefuseReads("/a.ini");
  memory.RefuseWrites("/b.ini");
  for (const char* path : {"/a.ini", "/b.ini"}) {
    SCOPED_TRACE(path);
    IniFile ini(path, memory);
    EXPECT_EQ(ini.WriteString("D", "K", "2").Reason(), "Permission denied");
    EXPECT_EQ(ini.DeleteKey("D", "K").Reason(), "Permission denied");
    EXPECT_EQ(memory.Get(path), "[D]\nK=1\n");
  }
  // The refused writes are not counted either, so zero means that no bytes were replaced in either
  // file.
  EXPECT_EQ(memory.WriteCount(), 0);
}

}  // namespace
}  // namespace ratiokit
