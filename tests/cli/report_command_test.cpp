#include "cli/report_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "chart/gear_chart.h"
#include "chart/svg_writer.h"
#include "cli/command_line.h"
#include "export/report_writer.h"
#include "settings/start_up.h"
#include "tests/cli/command_runner.h"
#include "testsupport/form_driver.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using testing::Command;
using testing::Outcome;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// The report of the -test1 inputs typed into the form logic by hand.
std::string TypedTest1Report(void (*more)(MainFormLogic&) = nullptr) {
  NullFormView view;
  MainFormLogic form(view);
  testing::TypeTest1(form);
  if (more) more(form);
  form.CalcBtnClick();
  return Joined(form.ResultLines());
}

class TempDir : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  const std::filesystem::path dir{folder.Path()};
};

TEST(ReportCommand, Test1PrintsTheWholeReport) {
  const Outcome run = Command({"--test1"});
  EXPECT_EQ(run.status, kExitReport);
  EXPECT_EQ(run.out, TypedTest1Report());
  EXPECT_EQ(run.out.substr(0, 41), "Gear   Km/h per 1000 RPM  Km/h @6500 RPM\n");
  EXPECT_EQ(run.err, "");
}

TEST(ReportCommand, OptionsTypeIntoTheFields) {
  const Outcome run = Command({"--final", "3.65", "--rev-limit", "6500", "--tyre", "175/65x14",
                               "--gears", "3.462,1.950,1.393,1.061,0.878", "--peak-power", "5500"});
  EXPECT_EQ(run.status, kExitReport);
  EXPECT_EQ(run.out,
            TypedTest1Report([](MainFormLogic& f) { f.EnterField(FieldId::MaxEdit, "5500"); }));
  EXPECT_NE(run.out.find("  4 -> 5         -949 (to 4551)          -1121 (to 5379)\n"),
            std::string::npos);
}

TEST(ReportCommand, UnitsAndGearSets) {
  const Outcome imperial = Command({"--test1", "--imperial"});
  EXPECT_EQ(imperial.status, kExitReport);
  EXPECT_EQ(imperial.out, TypedTest1Report([](MainFormLogic& f) { f.PickUnitItem(1); }));
  // Selecting the selected item does nothing.
  EXPECT_EQ(Command({"--test1", "--metric"}).out, Command({"--test1"}).out);

  const Outcome picked = Command({"--test1", "--gear-set", "mMenuW58Click"});
  EXPECT_EQ(picked.status, kExitReport);
  EXPECT_EQ(picked.out, Command({"--test1", "--gears", "3.285,1.894,1.275,1.000,0.783"}).out);
}

TEST(ReportCommand, RefusalsAndFaultsExitOne) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  // The warning's two lines, each a line of its own on stderr.
  const auto missing = [](const std::string& reason) {
    return "ratiokit-report: " + std::string(kMissingDataWarning) + "\nratiokit-report: " + reason +
           "\n";
  };
  const Case cases[] = {
      {{"--final", "3.65", "--rev-limit", "6500", "--gear1", "3.462"},
       "",
       missing("Tyre is empty.")},
      {{"--test1", "--final", ""}, "", missing("Final Gear Ratio is empty.")},
      {{"--test1", "--rev-limit", ""}, "", missing("RPM Limit is empty.")},
      {{"--test1", "--rev-limit", "-6500"}, "", missing("RPM Limit must be more than 0.")},
      // A value the field cannot keep is named, never replaced by the one before.
      {{"--test1", "--rev-limit", "0"}, "", missing("RPM Limit must be more than 0.")},
      {{"--test1", "--tyre", "175/65R0"}, "", missing("Rim diameter must be more than 0.")},
      {{"--test1", "--tyre", "175/65R99999999999999999999"},
       "",
       missing("Rim diameter: 99999999999999999999 is beyond the field's range.")},
      {{"--test1", "--peak-power", "9999999999999999999"},
       "",
       missing("Max. Power: 9999999999999999999 is beyond the field's range.")},
      {{"--test1", "--diameter", "100000000000000000000", "--width", ""},
       "Gear   Km/h per 1000 RPM  Km/h @6500 RPM\n" + std::string(40, '-') + "\n",
       "ratiokit-report: Invalid floating point operation.\n"},
      {{"--test1", "--rev-limit", "4294967297"},
       "",
       "ratiokit-report: " + std::string(kRpmRangeWarning) + "\n"},
      {{"--test1", "--gear5", "0.001"},
       "",
       "ratiokit-report: " + std::string(kLadderWarning) + "\n"},
      {{}, "", missing("Final Gear Ratio is empty.")},
  };
  for (const auto& c : cases) {
    const Outcome run = Command(c.args);
    EXPECT_EQ(run.status, kExitRefused) << c.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(ReportCommand, UsageErrorsNameTheOptionAndCalculateNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {{"--final", "abc"}, "--final"},
      {{"--final", "3 5"}, "--final"},
      {{"--final", "1e5"}, "--final"},
      {{"--rev-limit", "6500.5"}, "--rev-limit"},
      {{"--final"}, "--final"},
      {{"--bogus"}, "--bogus"},
      {{"--test1", "--test2"}, "--test2"},
      {{"--final", "3", "--settings", "x"}, "--settings"},
      {{"--gear-set", "mMenuNoSuchClick"}, "--gear-set"},
      {{"--tyre", "175-65-14"}, "--tyre"},
      {{"--gears", "1,2,3,4,5,6,7,8,9,10,11"}, "--gears"},
      {{"--gear2", "33/0"}, "--gear2"},
      {{"--final", "41/9/2"}, "--final"},
      {{"--rev-limit", "41/9"}, "--rev-limit"},
      {{"--tyre-change", "185/60"}, "--tyre-change"},
      {{"--tyre-change", "185/60R15", "--format", "json"}, "--tyre-change"},
      {{"--gears", "1.2.3"}, "--gears"},
      {{"--settings", "/nonexistent/RatioKit.ini"}, "--settings"},
      {{"--final", "3\n5"}, "--final"},
      {{"--settings", "/nonexistent/a\nb.ini"}, "--settings"},
  };
  for (const auto& c : cases) {
    const Outcome run = Command(c.args);
    EXPECT_EQ(run.status, kExitUsage) << c.named;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
}

TEST(ReportCommand, UsageErrorWritesControlCharactersAsHex) {
  // Bytes from 0x80 up are left alone: they may be UTF-8.
  const Outcome run = Command({"--test1", "s]\r\nFinal=3.650\x7f\t\xc3\xa9"});
  EXPECT_EQ(run.status, kExitUsage);
  EXPECT_EQ(run.err,
            "ratiokit-report: unknown option 's]\\x0d\\x0aFinal=3.650\\x7f\\x09\xc3\xa9' "
            "(see --help)\n");
}

TEST(ReportCommand, HelpDocumentsEveryOptionAndTheExitStatusesIn79Columns) {
  const Outcome help = Command({"--help"});
  EXPECT_EQ(help.status, kExitReport);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: ratiokit-report [OPTION]...\n", 0), 0u);
  for (const char* documented :
       {"--gear-set=NAME", "--tyre=SIZE", "33x12.50R15", "--format=FORMAT", "--table=TABLE",
        "--batch=FILE", "--save=FILE", "--settings=FILE", "  -h, --help", "--version",
        "Exit status:\n  0  ", "\n  1  ", "\n  2  ", "-- ends the options", "\nInputs:\n",
        "\nGear sets:\n", "\nOutput:\n", "\nFiles ", "ratiokit-report/2"}) {
    EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
  }
  // Every option the command knows is listed where an option's description begins
  // (--gear2 to --gear9 in the range of --gear1 ... --gear10), and nothing else is.
  std::set<std::string> listed;
  for (const std::string& line : testing::Lines(help.out)) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(line.find("handler"), std::string::npos) << line;
    if (!line.starts_with("  ") || line.find_first_not_of(' ') > 6 ||
        line[line.find_first_not_of(' ')] != '-')
      continue;
    std::istringstream words(line.substr(0, line.find("  ", 6)));
    for (std::string word; words >> word;) {
      if (!word.starts_with("--")) continue;
      listed.insert(word.substr(0, word.find_first_of("=,")));
    }
  }
  for (int n = 2; n <= 9; ++n) listed.insert("--gear" + std::to_string(n));
  const std::vector<std::string> known = LongOptionNames();
  EXPECT_EQ(listed, std::set<std::string>(known.begin(), known.end()));
}

TEST_F(TempDir, SaveWritesWhatTheWindowsSaveWrites) {
  const std::string file = (dir / "report.txt").string();
  const Outcome run = Command({"--test1", "--save", file});
  ASSERT_EQ(run.status, kExitReport) << run.err;
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  form.CalcBtnClick();
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, ReportFileBytes(form));
  EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
}

TEST_F(TempDir, SaveFailuresAndRefusalsWriteNothing) {
  const Outcome intoDir = Command({"--test1", "--save", dir.string()});
  EXPECT_EQ(intoDir.status, kExitRefused);
  EXPECT_NE(intoDir.err.find(dir.string()), std::string::npos);

  const std::string file = (dir / "r.txt").string();
  const Outcome refused = Command({"--test1", "--final", "", "--save", file});
  EXPECT_EQ(refused.status, kExitRefused);
  EXPECT_FALSE(std::filesystem::exists(file));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(TempDir, ChartWritesTheGearChartOfTheReport) {
  const std::string a = (dir / "a.svg").string();
  const std::string b = (dir / "b.svg").string();
  const Outcome run = Command({"--test1", "--chart", a, "--chart-size", "400x300", "--chart", b});
  ASSERT_EQ(run.status, kExitReport) << run.err;
  EXPECT_EQ(run.out, Command({"--test1"}).out);
  EXPECT_EQ(run.err, "");
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  form.CalcBtnClick();
  // --chart-size sizes every chart, wherever it stands.
  EXPECT_EQ(ReadFile(a), SceneToSvg(BuildGearChart(form, 400, 300).scene));
  EXPECT_EQ(ReadFile(b), ReadFile(a));
  EXPECT_NE(ReadFile(a).find(">Road speed (km/h)</text>"), std::string::npos);
  // 800 x 500 without it.
  ASSERT_EQ(Command({"--test1", "--chart", a}).status, kExitReport);
  EXPECT_EQ(ReadFile(a), SceneToSvg(BuildGearChart(form, 800, 500).scene));
}

TEST_F(TempDir, ChartAfterARefusedOrFailedCalculateWritesNothing) {
  const std::string file = (dir / "c.svg").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--test1", "--final", "", "--chart", file},
        {"--test1", "--rev-limit", "", "--chart", file}}) {
    const Outcome run = Command(args);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  const Outcome intoDir = Command({"--test1", "--chart", dir.string()});
  EXPECT_EQ(intoDir.status, kExitRefused);
  EXPECT_NE(intoDir.err.find("cannot write the chart " + dir.string()), std::string::npos);
}

TEST(ReportCommand, ChartSizeMustBeWxHFrom100To10000) {
  for (const char* size : {"99x500", "800x10001", "800", "800x", "x500", "8e2x500", "800x500x3",
                           "-800x500", "800 x500", ""}) {
    SCOPED_TRACE(size);
    const Outcome run = Command({"--test1", "--chart-size", size, "--chart", "never.svg"});
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("ratiokit-report: --chart-size: ", 0), 0u) << run.err;
  }
  EXPECT_EQ(Command({"--test1", "--chart"}).status, kExitUsage);
  EXPECT_FALSE(std::filesystem::exists("never.svg"));
  EXPECT_EQ(Command({"--test1", "--chart-size", "100x10000"}).status, kExitReport);
}

TEST_F(TempDir, SettingsFileIsOnlyRead) {
  const std::filesystem::path ini = dir / "RatioKit.ini";
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Main]\r\nMetric=0\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
           "TyreSize=175/65x14\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
           "Gear5=0.878\r\nGear6=\r\n";
  }
  const auto before = std::filesystem::last_write_time(ini);
  const Outcome run = Command({"--settings", ini.string()});
  EXPECT_EQ(run.status, kExitReport) << run.err;
  EXPECT_EQ(run.out, Command({"--test1", "--imperial"}).out);
  EXPECT_EQ(std::filesystem::last_write_time(ini), before);
}

}  // namespace
}  // namespace ratiokit
