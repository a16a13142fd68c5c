// ratiokit-report's options as a shell user types them: the GNU habits, the names of the
// gear sets, the tyre notations and the note on a comma that groups nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/main_form_logic.h"
#include "cli/command_line.h"
#include "export/report_writer.h"
#include "settings/start_up.h"
#include "tests/cli/command_runner.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using testing::Command;
using testing::Lines;
using testing::Outcome;
using Args = std::vector<std::string>;

// Two command lines that must come to the same: status, stdout and stderr.
struct Same {
  Args given;
  Args meaning;
};

void ExpectSame(const Same& c) {
  const Outcome given = Command(c.given);
  const Outcome meant = Command(c.meaning);
  std::string label;
  for (const std::string& arg : c.given) label += "[" + arg + "]";
  EXPECT_EQ(given.status, meant.status) << label;
  EXPECT_EQ(given.out, meant.out) << label;
  EXPECT_EQ(given.err, meant.err) << label;
  EXPECT_FALSE(given.out.empty() && given.err.empty()) << label;
}

TEST(CommandOptions, GnuHabits) {
  const Same cases[] = {
      {{"--final=3.65", "--rev-limit=6500", "--tyre=175/65x14", "--gears=3.462,1.950,1.393"},
       {"--final", "3.65", "--rev-limit", "6500", "--tyre", "175/65x14", "--gears",
        "3.462,1.950,1.393"}},
      {{"--test1", "--final=-3.65"}, {"--test1", "--final", "-3.65"}},
      {{"--test1", "--final="}, {"--test1", "--final", ""}},
      {{"--test1", "--gear-set=Toyota W58 Standard"}, {"--test1", "--gear-set", "mMenuW58Click"}},
      {{"--test1", "--gear1=a=b"}, {"--test1", "--gear1", "a=b"}},
      {{"--test1", "--"}, {"--test1"}},
      {{"--"}, {}},
      {{"-h"}, {"--help"}},
      {{"--help", "--bogus"}, {"--help"}},
      {{"--test1", "--help"}, {"--help"}},
      {{"--version", "--final"}, {"--version"}},
  };
  for (const Same& c : cases) ExpectSame(c);

  const Outcome version = Command({"--version"});
  EXPECT_EQ(version.status, kExitReport);
  EXPECT_EQ(Lines(version.out).at(0), "ratiokit-report 2.0.0.1");
}

// As getopt reads it: the word after an option that takes a value is that value, whatever
// it looks like.
TEST(CommandOptions, TheWordAfterAFileOptionIsItsFileName) {
  const struct {
    Args args;
    std::vector<std::string> saves;
    std::vector<std::string> charts;
  } cases[] = {
      {{"--test1", "--chart", "--save=x.txt"}, {}, {"--save=x.txt"}},
      {{"--test1", "--save", "--chart"}, {"--chart"}, {}},
      {{"--test1", "--save", "--", "--chart=c.svg"}, {"--"}, {"c.svg"}},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.session.saveFiles, c.saves) << c.args.at(1) << " " << c.args.at(2);
    std::vector<std::string> charts;
    for (const ChartFile& file : line.session.chartFiles) charts.push_back(file.path);
    EXPECT_EQ(charts, c.charts) << c.args.at(1) << " " << c.args.at(2);
  }
}

TEST(CommandOptions, GnuHabitsThatAreUsageErrors) {
  struct Case {
    Args args;
    const char* message;
  };
  const Case cases[] = {
      {{"--metric=yes"}, "ratiokit-report: --metric: takes no value\n"},
      {{"--help=all"}, "ratiokit-report: --help: takes no value\n"},
      {{"--final"}, "ratiokit-report: --final: a value is missing\n"},
      {{"--test1", "--", "--final", "3"},
       "ratiokit-report: '--final': the command takes options only\n"},
      {{"-"}, "ratiokit-report: unknown option '-' (see --help)\n"},
      {{"-x"}, "ratiokit-report: unknown option '-x' (see --help)\n"},
      {{"--bogus=1"}, "ratiokit-report: unknown option '--bogus' (see --help)\n"},
      {{"report"}, "ratiokit-report: unknown option 'report' (see --help)\n"},
      {{"--bogus", "--help"}, "ratiokit-report: unknown option '--bogus' (see --help)\n"},
      {{"--format", "xml"}, "ratiokit-report: --format: 'xml' is not text, json or csv\n"},
      {{"--table", "gears"}, "ratiokit-report: --table: only with --format csv\n"},
      {{"--format=csv", "--table", "speeds"},
       "ratiokit-report: --table: 'speeds' is not gears, ladder, drops, force, run, shifts, solve "
       "or variants\n"},
      {{"--test1", "--save=-", "--chart", "-"},
       "ratiokit-report: -: stdout can take one saved report, chart or setup\n"},
      {{"--test1", "--save-setup=-", "--save", "-"},
       "ratiokit-report: -: stdout can take one saved report, chart or setup\n"},
      {{"--test1", "--save-setup=-", "--format=json"},
       "ratiokit-report: -: stdout carries the JSON output already\n"},
      {{"--gear", "3"},
       "ratiokit-report: option '--gear' is ambiguous; it could be --gears --gear-set "
       "--gear-set-file --gear1 --gear2 --gear3 --gear4 --gear5 --gear6 --gear7 --gear8 "
       "--gear9 --gear10\n"},
      {{"--test", "--final=3"},
       "ratiokit-report: option '--test' is ambiguous; it could be --test1 --test2\n"},
      {{"--se=x"},
       "ratiokit-report: option '--se' is ambiguous; it could be --settings --setup-name\n"},
      {{"--fin"}, "ratiokit-report: --final: a value is missing\n"},
      {{"--metr=1"}, "ratiokit-report: --metric: takes no value\n"},
      {{"-fin", "3"}, "ratiokit-report: unknown option '-fin' (see --help)\n"},
      {{"--imperial", "--test1"}, "ratiokit-report: --test1: only allowed as the first option\n"},
      {{"--settings", "-", "--test2"},
       "ratiokit-report: --test2: only allowed as the first option\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Command(c.args);
    EXPECT_EQ(run.status, kExitUsage) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(CommandOptions, DashReadsTheSettingsFromStdinAndSavesToStdout) {
  const std::string ini =
      "[Main]\r\nMetric=0\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
      "TyreSize=175/65x14\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
      "Gear5=0.878\r\nGear6=\r\n";
  const Outcome fromStdin = Command({"--settings", "-"}, ini);
  EXPECT_EQ(fromStdin.status, kExitReport) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, Command({"--test1", "--imperial"}).out);
  EXPECT_EQ(Command({"--settings=-", "--metric"}, ini).out, Command({"--test1"}).out);

  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  form.CalcBtnClick();
  for (const Args& args : {Args{"--test1", "--save", "-"}, Args{"--test1", "--save=-"}}) {
    const Outcome saved = Command(args);
    EXPECT_EQ(saved.status, kExitReport);
    EXPECT_EQ(saved.out, ReportFileBytes(form));
    EXPECT_NE(saved.out.find("\r\n"), std::string::npos);
  }
  // The window's Save is not available after a refused Calculate.
  const Outcome refused = Command({"--test1", "--final", "", "--save", "-"});
  EXPECT_EQ(refused.status, kExitRefused);
  EXPECT_EQ(refused.out, "");

  // The chart as the file --chart writes, sized by the --chart-size before it.
  const testing::TempFolder folder;
  const std::string file = folder / "chart.svg";
  ASSERT_EQ(Command({"--test1", "--chart-size=400x300", "--chart=" + file}).status, kExitReport);
  const Outcome chart = Command({"--test1", "--chart-size", "400x300", "--chart", "-"});
  EXPECT_EQ(chart.status, kExitReport);
  EXPECT_EQ(chart.out, testing::ReadWholeFile(file));
  EXPECT_EQ(chart.out.rfind("<svg", 0) == 0 || chart.out.rfind("<?xml", 0) == 0, true);
}

TEST(CommandOptions, EveryMessageOnStderrNamesTheCommand) {
  const std::string overflow = "1" + std::string(308, '0');
  const Args cases[] = {
      {},
      {"--test1", "--rev-limit", ""},
      {"--test1", "--gear5", "-0.878"},
      {"--test1", "--final", "3,65"},
      {"--test1", "--diameter", overflow},
      {"--test1", "--save", "/nonexistent/folder/r.txt"},
      {"--bogus"},
      {"--gear-set", "Quaife"},
  };
  for (const Args& args : cases) {
    const Outcome run = Command(args);
    ASSERT_FALSE(run.err.empty());
    for (const std::string& line : Lines(run.err))
      EXPECT_EQ(line.rfind("ratiokit-report: ", 0), 0u) << line;
  }
}

TEST(CommandOptions, GearSetNameForms) {
  const Outcome byHandler = Command({"--test1", "--gear-set", "mMenuW58Click"});
  ASSERT_EQ(byHandler.status, kExitReport);
  for (const char* form : {"Toyota W58 Standard", "toyota w58 standard", "W58 5 Spd", "w58-5spd",
                           "Toyota/Gearboxes/W58 5 Spd", "TOYOTA / GEARBOXES / W58",
                           "Gearboxes/W58", "mmenuw58", "Toyota W58"}) {
    const Outcome run = Command({"--test1", "--gear-set", form});
    EXPECT_EQ(run.status, kExitReport) << form << ": " << run.err;
    EXPECT_EQ(run.out, byHandler.out) << form;
  }
  // Names shared by two entries pick each by the path that tells them apart.
  EXPECT_EQ(Command({"--test1", "--gear-set", "Ford/BGH/B4a"}).out,
            Command({"--test1", "--gear-set", "mMenuBGHB4AClick"}).out);
  EXPECT_EQ(Command({"--test1", "--gear-set", "Ford/BGH/B4 Mexico"}).out,
            Command({"--test1", "--gear-set", "mMenuBGHB4Click"}).out);
  EXPECT_NE(Command({"--test1", "--gear-set", "mMenuBGHB4Click"}).out,
            Command({"--test1", "--gear-set", "mMenuBGHB4AClick"}).out);
}

TEST(CommandOptions, AmbiguousAndUnknownGearSetsAreUsageErrors) {
  struct Case {
    const char* typed;
    std::vector<const char*> mentioned;
  };
  const Case cases[] = {
      {"Ford Mexico BGH Ultra Close 4 Speed",
       {"fits 2 gear sets", "Ford/BGH/B4 Mexico Ultra Close 4 Spd",
        "Ford/BGH/B4a Mexico Ultra Close 4 Spd"}},
      {"Standard 5 Spd",
       {"Toyota/Gearboxes/T50 5 Spd/Standard 5 Spd (Toyota T50 Standard)",
        "Toyota/Gearboxes/W50 5 Spd/Standard 5 Spd (Toyota W50 Standard)"}},
      {"Toyota", {"fits 24 gear sets", "; and 14 more"}},
      {"W58 5 Spf",
       {"unknown gear set 'W58 5 Spf'", "closest: Toyota/Gearboxes/W58 5 Spd",
        "(see --list-gear-sets)"}},
      {"xyzzy", {"unknown gear set 'xyzzy' (see --list-gear-sets)"}},
  };
  for (const Case& c : cases) {
    const Outcome run = Command({"--test1", "--gear-set", c.typed});
    EXPECT_EQ(run.status, kExitUsage) << c.typed;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("ratiokit-report: --gear-set: ", 0), 0u) << run.err;
    for (const char* text : c.mentioned)
      EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
  }
}

TEST(CommandOptions, TyreNotations) {
  const Same cases[] = {
      {{"--test2", "--tyre", "205/55x16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "205/55X16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "205/55R16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "205/55-16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "205/55 R 16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      // As sidewalls print them: the letters tell the tyre's use and build, not its size.
      {{"--test2", "--tyre", "P205/55R16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "205/55ZR16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "lt205/55r16"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      {{"--test2", "--tyre", "205/55R16C"}, {"--test2", "--width=205", "--aspect=55", "--rim=16"}},
      // A flotation size is the overall diameter, in mm when metric, and no size at all.
      {{"--test1", "--tyre", "33x12.50R15"},
       {"--test1", "--width=", "--aspect=", "--rim=", "--diameter=838.20"}},
      {{"--test1", "--imperial", "--tyre", "33x12.50R15"},
       {"--test1", "--imperial", "--width=", "--aspect=", "--rim=", "--diameter=33"}},
      {{"--test1", "--tyre", "31X10.5R15", "--imperial"},
       {"--test1", "--width=", "--aspect=", "--rim=", "--diameter=787.40", "--imperial"}},
  };
  for (const Same& c : cases) ExpectSame(c);
  // The diameter stands alone: a unit switch does not bring back the old size.
  EXPECT_NE(Command({"--test1", "--tyre", "33x12.50R15", "--imperial"}).out,
            Command({"--test1", "--diameter", "838.20", "--imperial"}).out);

  // The refusal lists the sidewall forms too, so that a user sees what is taken.
  const std::string forms = std::string("the forms are 175/65x14, 175/65X14, 175/65R14, ") +
                            "175/65-14, 175/65 R 14 or 33x12.50R15, and as sidewalls print them " +
                            "P215/75R15, LT265/75R16, 195/70R15C, 225/45ZR17, 205/55R16 91V, " +
                            "31x10.50R15LT or 33x12.50-15";
  for (const char* bad :
       {"175/65", "175-65-14", "175/65QR14", "33x12.50", "X205/55R16", "205/55R16V"}) {
    const Outcome run = Command({"--test1", "--tyre", bad});
    EXPECT_EQ(run.status, kExitUsage) << bad;
    EXPECT_EQ(run.err, "ratiokit-report: --tyre: '" + std::string(bad) + "' is not a tyre size; " +
                           forms + "\n");
  }
}

TEST(CommandOptions, AShortenedLongOptionIsTheOneItBegins) {
  const Same cases[] = {
      {{"--vers"}, {"--version"}},
      {{"--test1", "--fin=3.9", "--rev", "6000", "--imp"},
       {"--test1", "--final=3.9", "--rev-limit", "6000", "--imperial"}},
      {{"--test1", "--gear-set-f=/nonexistent", "--list-g"},
       {"--test1", "--gear-set-file=/nonexistent", "--list-gear-sets"}},
      // A whole name wins over the longer ones it begins.
      {{"--test1", "--gears=3.5,2"}, {"--test1", "--gear1=3.5", "--gear2=2"}},
      {{"--test1", "--save-s", "-"}, {"--test1", "--save-setup", "-"}},
      {{"--list-g", "--form=csv"}, {"--list-gear-sets", "--format=csv"}},
      {{"--he"}, {"--help"}},
  };
  for (const Same& c : cases) ExpectSame(c);
}

TEST(CommandOptions, ACommaIsAThousandsGroupOrAUsageError) {
  struct Case {
    Args args;
    Args meaning;  // empty: a usage error
    const char* message;
  };
  const Case cases[] = {
      // Groups of thousands read as the field reads them, as silently as they always have.
      {{"--test1", "--rev-limit", "6,500"}, {"--test1", "--rev-limit", "6500"}, ""},
      {{"--test1", "--peak-power", "2,500"}, {"--test1", "--peak-power", "2500"}, ""},
      {{"--test1", "--circumference", "1,831.86"}, {"--test1", "--circumference", "1831.86"}, ""},
      {{"--test1", "--final", "12,500.5"}, {"--test1", "--final", "12500.5"}, ""},
      // The commas of --gears part the gears.
      {{"--test1", "--gears", "3.462,1.950"}, {"--test1", "--gear1=3.462", "--gear2=1.950"}, ""},
      // Any other comma is refused, with the number a full stop makes of it where it is one.
      {{"--test1", "--final", "3,9"},
       {},
       "ratiokit-report: --final: '3,9': use a full stop for decimals: 3.9\n"},
      {{"--test1", "--gear1=3,4620"},
       {},
       "ratiokit-report: --gear1: '3,4620': use a full stop for decimals: 3.4620\n"},
      {{"--test1", "--final", "3.6,5"},
       {},
       "ratiokit-report: --final: '3.6,5': a comma only groups thousands, as in 1,000 or "
       "12,500.5\n"},
      {{"--test1", "--final", "1,00,000"},
       {},
       "ratiokit-report: --final: '1,00,000': a comma only groups thousands, as in 1,000 or "
       "12,500.5\n"},
      {{"--test1", "--rev-limit", "65,00"},
       {},
       "ratiokit-report: --rev-limit: '65,00': a comma only groups thousands, as in 6,500\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Command(c.args);
    if (c.meaning.empty()) {
      EXPECT_EQ(run.status, kExitUsage) << c.args[1];
      EXPECT_EQ(run.out, "") << c.args[1];
      EXPECT_EQ(run.err, c.message) << c.args[1];
      continue;
    }
    const Outcome meant = Command(c.meaning);
    EXPECT_EQ(run.status, meant.status) << c.args[1];
    EXPECT_EQ(run.out, meant.out) << c.args[1];
    EXPECT_EQ(run.err, c.message + meant.err) << c.args[1];
  }
}

}  // namespace
}  // namespace ratiokit
