// --batch: each line a session of its own, good and bad lines mixed.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_runner.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using namespace std::string_literals;

using testing::Command;
using testing::Outcome;
using Args = std::vector<std::string>;

class Batch : public ::testing::Test {
 protected:
  std::string Write(const std::string& lines) {
    const std::string path = folder / "batch.txt";
    testing::WriteWholeFile(path, lines);
    return path;
  }
  testing::TempFolder folder;
};

// The records of a text batch, apart at the form feed lines.
std::vector<std::string> TextRecords(const std::string& out) {
  std::vector<std::string> records(1);
  for (const std::string& line : testing::Lines(out)) {
    if (line == "\f") {
      records.emplace_back();
    } else {
      records.back() += line + "\n";
    }
  }
  return records;
}

TEST_F(Batch, MixedGoodAndBadLinesEachGetARecord) {
  const std::string saved = folder / "saved.txt";
  const std::string path = Write(
      "# sessions to compare\n"
      "--test1\n"
      "\n"
      "   \t\n"
      "--test1 --imperial --gear-set 'Toyota W58 Standard'   # the W58 in mph\r\n"
      "--final 3.65 --rev-limit 6500 --gear1 3.462\n"
      "--bogus\n"
      "--test1 --width '' --diameter 100000000000000000000\n"
      "--gear-set 'Toyota W58\n"
      "--test1 --rev-limit=6,500 --save \"" +
      saved + "\" --chart \"" + saved + ".svg\" --save-setup \"" + saved +
      ".ini\"\n"
      "--test1 --format json\n"
      "--test2");
  const Outcome run = Command({"--batch", path});
  EXPECT_EQ(run.status, kExitRefused);

  const std::vector<std::string> records = TextRecords(run.out);
  ASSERT_EQ(records.size(), 9u) << run.out;
  EXPECT_EQ(records[0], Command({"--test1"}).out);
  EXPECT_EQ(records[1],
            Command({"--test1", "--imperial", "--gear-set", "Toyota W58 Standard"}).out);
  EXPECT_EQ(records[2],
            "ratiokit-report: line 6: Please enter all data before pressing Calculate\n"
            "ratiokit-report: line 6: Tyre is empty.\n");
  EXPECT_EQ(records[3], "ratiokit-report: line 7: unknown option '--bogus' (see --help)\n");
  // A failed Calculate keeps the lines written before the fault, then says why.
  EXPECT_EQ(records[4],
            Command({"--test1", "--width", "", "--diameter", "100000000000000000000"}).out +
                "ratiokit-report: line 8: Invalid floating point operation.\n");
  EXPECT_EQ(records[5], "ratiokit-report: line 9: a ' is not closed\n");
  EXPECT_EQ(records[6], Command({"--test1", "--rev-limit", "6,500"}).out);
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_TRUE(std::filesystem::exists(saved + ".svg"));
  EXPECT_TRUE(std::filesystem::exists(saved + ".ini"));
  EXPECT_EQ(records[7], "ratiokit-report: line 11: --format: not in a batch line\n");
  EXPECT_EQ(records[8], Command({"--test2"}).out);

  const std::vector<std::string> err = testing::Lines(run.err);
  EXPECT_EQ(err, (std::vector<std::string>{
                     "ratiokit-report: line 6: Please enter all data before pressing Calculate",
                     "ratiokit-report: line 6: Tyre is empty.",
                     "ratiokit-report: line 7: unknown option '--bogus' (see --help)",
                     "ratiokit-report: line 8: Invalid floating point operation.",
                     "ratiokit-report: line 9: a ' is not closed",
                     "ratiokit-report: line 11: --format: not in a batch line"}));
}

TEST_F(Batch, AllGoodLinesExitZeroAndStdinServesAsTheFile) {
  const std::string lines = "--test1\n--test2\n";
  const Outcome fromFile = Command({"--batch", Write(lines)});
  const Outcome fromStdin = Command({"--batch=-"}, lines);
  EXPECT_EQ(fromFile.status, kExitReport);
  EXPECT_EQ(fromFile.err, "");
  EXPECT_EQ(fromFile.out, Command({"--test1"}).out + "\f\n" + Command({"--test2"}).out);
  EXPECT_EQ(fromStdin.status, kExitReport);
  EXPECT_EQ(fromStdin.out, fromFile.out);
  // Each line starts afresh: nothing of the one before carries over.
  EXPECT_EQ(Command({"--batch", Write("--test1 --imperial\n--final 3\n")}).out,
            Command({"--test1", "--imperial"}).out +
                "\f\nratiokit-report: line 2: Please enter all data before pressing Calculate\n"
                "ratiokit-report: line 2: RPM Limit is empty.\n");
  EXPECT_EQ(Command({"--batch", Write("# nothing\n\n")}).out, "");
}

// A batch saved by a Windows editor: a byte-order mark, UTF-16, old Mac line ends.
TEST_F(Batch, EncodingsAndLineEndsOfASettingsFile) {
  // The name in the message of the second line is the test of its letters.
  const Outcome plain = Command({"--batch", Write("--test1\n--gear-set 'Caf\xc3\xa9'\n--test2\n")});
  ASSERT_EQ(plain.status, kExitRefused) << plain.err;
  ASSERT_NE(plain.out.find("'Caf\xc3\xa9'"), std::string::npos) << plain.out;
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("--test1\r--gear-set 'Caf\xe9'\r--test2\r")) {
    utf16 += c;
    utf16 += '\0';
  }
  for (const std::string& bytes :
       {std::string("\xEF\xBB\xBF--test1\r\n--gear-set 'Caf\xc3\xa9'\r\n--test2\r\n"), utf16}) {
    const Outcome run = Command({"--batch", Write(bytes)});
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, plain.err);
    EXPECT_EQ(Command({"--batch", "-"}, bytes).out, plain.out);
  }
  // Broken UTF-16 ends the batch where it breaks.
  const std::string twoLines = "\xFF\xFE-\0-\0t\0e\0s\0t\0\x31\0\r\0-\0-"s;
  const Outcome broken = Command({"--batch", "-"}, twoLines);
  EXPECT_EQ(broken.status, kExitUsage);
  EXPECT_EQ(broken.out, Command({"--test1"}).out);
  EXPECT_EQ(broken.err,
            "ratiokit-report: --batch: cannot read '-' past line 1: it is not a text file\n");
}

TEST_F(Batch, WhatTheBatchItselfRefuses) {
  struct Case {
    Args args;
    std::string stdinText;
    int status;
    std::string err;
  };
  const std::string ini = folder / "RatioKit.ini";
  testing::WriteWholeFile(ini, "[Main]\r\nMetric=0\r\n");
  const Case cases[] = {
      {{"--batch", "/nonexistent/batch.txt"},
       "",
       kExitUsage,
       "ratiokit-report: --batch: cannot read '/nonexistent/batch.txt': No such file or "
       "directory\n"},
      {{"--batch", folder.Path()},
       "",
       kExitUsage,
       "ratiokit-report: --batch: cannot read '" + folder.Path() +
           "': it is a folder, not a file\n"},
      {{"--test1", "--batch", "-"},
       "",
       kExitUsage,
       "ratiokit-report: --batch: the options of each session go in the batch lines\n"},
      {{"--batch", "-"},
       "--settings -\n",
       kExitRefused,
       "ratiokit-report: line 1: --settings -: stdin carries the batch\n"},
      {{"--batch", "-"},
       "--test1 --save -\n--test1 --chart=-\n",
       kExitRefused,
       "ratiokit-report: line 1: --save -: stdout carries the batch output\n"
       "ratiokit-report: line 2: --chart -: stdout carries the batch output\n"},
      {{"--batch", "-"},
       "--batch x\n--list-gear-sets\n",
       kExitRefused,
       "ratiokit-report: line 1: --batch: not in a batch line\n"
       "ratiokit-report: line 2: --list-gear-sets: not in a batch line\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Command(c.args, c.stdinText);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  // Settings from stdin while the lines come from a file: stdin is read once for all.
  const Outcome shared = Command({"--batch", Write("--settings -\n--settings - --metric\n")},
                                 "[Main]\r\nMetric=0\r\n[Defaults]\r\nFinal=3.65\r\n"
                                 "RevMax=6500\r\nTyreDiam=583.10\r\nGear1=3.462\r\n");
  EXPECT_EQ(shared.status, kExitReport) << shared.err;
  const std::vector<std::string> records = TextRecords(shared.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].substr(0, 6), "Gear  ");
  EXPECT_NE(records[0], records[1]);
}

// A line longer than any batch line is a bad line of its own; the lines after it run.
TEST_F(Batch, ALineOverAMegabyteIsABadLineAndTheBatchGoesOn) {
  const std::string longLine = "--test1 --final " + std::string(1024 * 1024, '3');
  const Outcome run = Command({"--batch", Write("--test2\n" + longLine + "\n--test1\n")});
  EXPECT_EQ(run.status, kExitRefused);
  const std::string bad = "ratiokit-report: line 2: the line is longer than 1 MB\n";
  EXPECT_EQ(run.out, Command({"--test2"}).out + "\f\n" + bad + "\f\n" + Command({"--test1"}).out);
  EXPECT_EQ(run.err, bad);
  const Outcome json = Command({"--batch", "-", "--format", "json"}, longLine + "\n--test1\n");
  EXPECT_EQ(json.status, kExitRefused);
  EXPECT_EQ(json.out.substr(0, json.out.find('\n')),
            "{\"format\":\"ratiokit-report/2\",\"line\":1,\"status\":2,\"messages\":[{\"kind\":"
            "\"usage\",\"text\":\"the line is longer than 1 MB\"}]}");
}

}  // namespace
}  // namespace ratiokit
