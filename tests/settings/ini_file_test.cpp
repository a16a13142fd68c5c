/*
 * Drives an IniFile against real files in a temporary folder and compares the bytes left on disk,
 * the values read back and the messages thrown. Most tests share a fixture whose IniFile is bound
 * to a path where nothing exists yet, so a test first creates whatever it wants found there. A
 * read that finds no value answers with an empty string or the caller's default, a write that
 * cannot be done throws with the full path, and a delete that cannot be done stays silent. Other
 * processes may change the file between two calls, so the tests also rewrite it behind the
 * object's back.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "calc/arithmetic_fault.h"
#include "testsupport/test_files.h"
#include "testsupport/thrown_message.h"

namespace ratiokit {
namespace {

using namespace std::string_literals;
using testing::ReadWholeFile;
using testing::RunAsNobody;
using testing::TempFolder;
using testing::ThrownMessage;
using testing::WriteWholeFile;

class IniFileInFolder : public ::testing::Test {
 protected:
  // The order of these members matters: path_ is built from folder_ and ini_ from path_, and
  // members are initialised in the order they are declared.
  TempFolder folder_;
  std::string path_ = folder_ / "RatioKit.ini";
  IniFile ini_{path_};
};

TEST(SettingsFilePath, IsRatioKitIniInTheGivenFolder) {
  EXPECT_EQ(SettingsFilePath("/opt/ratiokit"), "/opt/ratiokit/RatioKit.ini");
  EXPECT_EQ(SettingsFilePath("/opt/ratiokit/"), "/opt/ratiokit/RatioKit.ini");
  EXPECT_EQ(SettingsFilePath("/"), "/RatioKit.ini");
}

TEST_F(IniFileInFolder, MissingFileReadsEmptyAndDeletingCreatesNothing) {
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "");
  // Asked with both defaults, so a fixed answer of either kind would fail one of the two lines.
  EXPECT_TRUE(ini_.ReadBool("Main", "Metric", true));
  EXPECT_FALSE(ini_.ReadBool("Main", "Metric", false));
  ini_.DeleteKey("Defaults", "TyreSize");
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(IniFileInFolder, WritesBuildTheFileInTheirOrderWithCrLf) {
  ini_.WriteBool("Main", "Metric", true);
  ini_.WriteString("Defaults", "Final", "3.650");
  ini_.WriteString("Defaults", "RevMax", "");
  // Written after [Defaults] exists, yet it must join Metric in [Main], ahead of the blank line
  // between the sections.
  ini_.WriteBool("Main", "Shown", false);
  EXPECT_EQ(ReadWholeFile(path_),
            "[Main]\r\nMetric=1\r\nShown=0\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=\r\n");
  // Section and key are found whatever their case, though the file keeps the case they were
  // written in.
  EXPECT_EQ(ini_.ReadString("defaults", "FINAL"), "3.650");
  EXPECT_FALSE(ini_.ReadBool("Main", "Shown", true));
  // A temporary file left over from the writes would show up here as a second name.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"RatioKit.ini"});
}

TEST_F(IniFileInFolder, EveryOperationSeesTheFileAsItIsNow) {
  ini_.WriteString("Defaults", "Final", "3.650");
  // Replaces the file without telling ini_. A copy kept from the first write would still answer
  // 3.650 and would lose RevMax at the next write.
  WriteWholeFile(path_, "[Defaults]\nFinal=4.100\nRevMax=7000\n");
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "4.100");
  ini_.WriteString("Defaults", "Gear1", "3.462");
  // The file now ends its lines with a bare LF, and the added line follows that instead of
  // bringing in CR LF.
  EXPECT_EQ(ReadWholeFile(path_), "[Defaults]\nFinal=4.100\nRevMax=7000\nGear1=3.462\n");
  ini_.DeleteKey("Defaults", "revmax");
  EXPECT_EQ(ReadWholeFile(path_), "[Defaults]\nFinal=4.100\nGear1=3.462\n");
}

TEST_F(IniFileInFolder, UnchangedDeleteLeavesTheFileAlone) {
  WriteWholeFile(path_, "[Defaults]\nFinal=1\n");
  const auto before = std::filesystem::last_write_time(path_);
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  // The section is there but the key is not, so there is nothing to save.
  ini_.DeleteKey("Defaults", "TyreSize");
  struct stat after {};
  ASSERT_EQ(stat(path_.c_str(), &after), 0);
  // The two checks cover both ways of saving: a new file moved into place would change the inode,
  // a rewrite in place would change the time.
  EXPECT_EQ(after.st_ino, st.st_ino);
  EXPECT_EQ(std::filesystem::last_write_time(path_), before);
}

TEST(IniFile, EmptyPathMeansNoSettingsFile) {
  IniFile ini("");
  EXPECT_NO_THROW(ini.WriteString("Defaults", "Final", "3.650"));
  EXPECT_NO_THROW(ini.WriteBool("Main", "Metric", false));
  EXPECT_NO_THROW(ini.DeleteKey("Defaults", "Final"));
  EXPECT_EQ(ini.ReadString("Defaults", "Final"), "");
  EXPECT_TRUE(ini.ReadBool("Main", "Metric", true));
}

TEST(IniFile, RefusedWritesNameTheFullPath) {
  TempFolder folder;
  WriteWholeFile(folder / "plain", "x");
  std::filesystem::create_directory(folder / "RatioKit.ini");
  // Two different obstacles: a plain file where the parent folder should be, and a folder where
  // the file itself should be.
  for (const std::string& path : {folder / "plain/RatioKit.ini", folder / "RatioKit.ini"}) {
    SCOPED_TRACE(path);
    IniFile ini(path);
    EXPECT_EQ(ThrownMessage([&] { ini.WriteString("Defaults", "Final", "1"); }),
              "Unable to write to " + path);
    EXPECT_EQ(ThrownMessage([&] { ini.WriteBool("Main", "Metric", true); }),
              "Unable to write to " + path);
    EXPECT_NO_THROW(ini.DeleteKey("Defaults", "Final"));
    EXPECT_EQ(ini.ReadString("Defaults", "Final"), "");
    EXPECT_FALSE(ini.ReadBool("Main", "Metric", false));
  }
  // The obstacles must survive the refused writes: the plain file keeps its byte and the folder
  // gains no entry.
  EXPECT_EQ(ReadWholeFile(folder / "plain"), "x");
  EXPECT_TRUE(std::filesystem::is_empty(folder / "RatioKit.ini"));
}

TEST(IniFile, RelativePathIsReportedAsAbsolute) {
  TempFolder folder;
  WriteWholeFile(folder / "plain", "x");
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  // Built while the temporary folder is current, but used after the old one is restored. The path
  // must therefore be made absolute in the constructor; resolved at the write, it would name
  // another folder.
  IniFile ini("./plain/RatioKit.ini");
  std::filesystem::current_path(saved);
  // The expected folder is canonical because the current folder is reported with its links
  // resolved, and the leading "./" must be gone.
  EXPECT_EQ(ThrownMessage([&] { ini.WriteString("Main", "Metric", "1"); }),
            "Unable to write to " + std::filesystem::canonical(folder.Path()).string() +
                "/plain/RatioKit.ini");
}

TEST_F(IniFileInFolder, PipeInTheFilesPlaceNeverBlocks) {
  // A plain open of a pipe for reading waits until somebody opens it for writing, so a careless
  // read would hang the test here.
  ASSERT_EQ(mkfifo(path_.c_str(), 0644), 0);
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "");
  EXPECT_THROW(ini_.WriteString("Defaults", "Final", "1"), UncheckedError);
  EXPECT_NO_THROW(ini_.DeleteKey("Defaults", "Final"));
}

TEST_F(IniFileInFolder, BinaryJunkIsReadAndKept) {
  // The fixed seed gives the same 65536 bytes in each run, so a failure can be repeated.
  std::mt19937 random(20260101);
  std::string junk(64 * 1024, '\0');
  for (char& c : junk) c = static_cast<char>(random() & 0xff);
  WriteWholeFile(path_, junk);
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "");
  EXPECT_TRUE(ini_.ReadBool("Main", "Metric", true));
  ini_.WriteString("Defaults", "Final", "3.650");
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.650");
  const std::string after = ReadWholeFile(path_);
  // Just the junk is compared; the new section follows it, in whatever way the last junk line is
  // ended.
  EXPECT_EQ(after.substr(0, junk.size()), junk);
}

TEST_F(IniFileInFolder, TenMegabyteLines) {
  // Used twice: as a line with no equals sign, which must be kept although it is no key, and as
  // the value of Final.
  const std::string digits(10 * 1024 * 1024, '7');
  WriteWholeFile(path_, "[Defaults]\r\n" + digits + "\r\nFinal=" + digits + "\r\nGear1=3.5\r\n" +
                            std::string(10 * 1024 * 1024, '['));
  EXPECT_EQ(ini_.ReadString("Defaults", "Gear1"), "3.5");
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), digits);
  ini_.WriteString("Defaults", "Final", "1.000");
  // Gear2 must land after Gear1 and ahead of the closing run of brackets, which has no line end
  // and must not gain one.
  ini_.WriteString("Defaults", "Gear2", "2.000");
  EXPECT_EQ(ReadWholeFile(path_), "[Defaults]\r\n" + digits +
                                      "\r\nFinal=1.000\r\nGear1=3.5\r\nGear2=2.000\r\n" +
                                      std::string(10 * 1024 * 1024, '['));
}

TEST_F(IniFileInFolder, HundredMegabyteFile) {
  std::string text = "[Defaults]\n";
  const std::string filler = "; a comment line of some length to fill the file up\n";
  while (text.size() < 100 * 1024 * 1024) text += filler;
  // The key comes last, so the read has to get through all the filler to find it.
  text += "Final=3.650\n";
  WriteWholeFile(path_, text);
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.650");
  ini_.WriteString("Defaults", "Final", "3.700");
  // 3.650 and 3.700 are equally long, so an unchanged size shows that the line was replaced and
  // not added a second time.
  EXPECT_EQ(std::filesystem::file_size(path_), text.size());
  EXPECT_EQ(ini_.ReadString("Defaults", "Final"), "3.700");
}

class IniFileAsNobody : public IniFileInFolder {
 protected:
  // Skipping in SetUp keeps the test body from running at all.
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  }
};

TEST_F(IniFileAsNobody, RefusedWriteAndDeleteLeaveARootOwnedFileByteForByte) {
  const std::string old = "[Main]\r\nMetric=0\r\n\r\n[Defaults]\r\nTyreDiam=22.50\r\n";
  WriteWholeFile(path_, old);
  // Readable by all, writable by the owner alone: the child can find the key but cannot store a
  // change.
  chmod(path_.c_str(), 0644);
  // The child is a separate process, so what it caught comes back through the message and not
  // through a captured variable.
  const auto write = RunAsNobody([&](std::string& message) {
    message = ThrownMessage([&] { ini_.WriteString("Defaults", "Final", "3.650"); });
    return 0;
  });
  EXPECT_EQ(write.message, "Unable to write to " + path_);
  const auto remove = RunAsNobody([&](std::string& message) {
    message = ThrownMessage([&] { ini_.DeleteKey("Defaults", "TyreDiam"); });
    return 0;
  });
  // The key does exist here, so the delete had a change to make and gave it up without a word.
  EXPECT_EQ(remove.message, "(nothing thrown)");
  EXPECT_EQ(ReadWholeFile(path_), old);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"RatioKit.ini"});
}

}  // namespace
}  // namespace ratiokit
