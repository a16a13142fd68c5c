// The command's options for the gearboxes of today: up to ten gears, tooth pairs, the low
// range, the tyre change and the sidewall notations.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/command_runner.h"

namespace ratiokit {
namespace {

using testing::Command;
using testing::Lines;
using testing::Outcome;
using Args = std::vector<std::string>;

// Two command lines that must mean the same session.
void ExpectSameReport(const Args& given, const Args& meaning) {
  const Outcome a = Command(given);
  const Outcome b = Command(meaning);
  EXPECT_EQ(a.status, b.status) << given.back();
  EXPECT_EQ(a.out, b.out) << given.back();
  EXPECT_EQ(a.err, b.err) << given.back();
  EXPECT_EQ(a.status, kExitReport) << a.err;
}

TEST(GearboxOptions, ToothPairsEnterTheirRatios) {
  const struct {
    Args given;
    Args meaning;
  } cases[] = {
      {{"--test1", "--final", "41/9"}, {"--test1", "--final", "4.556"}},
      {{"--test1", "--final=41/9"}, {"--test1", "--final=4.556"}},
      {{"--test1", "--gear2", "33/17"}, {"--test1", "--gear2", "1.941"}},
      {{"--test1", "--gears", "33/10,39/20,,"}, {"--test1", "--gears", "3.300,1.950,,"}},
  };
  for (const auto& c : cases) ExpectSameReport(c.given, c.meaning);

  // The pair is kept beside the ratio.
  const Outcome json =
      Command({"--test1", "--final", "41/9", "--gear2", "33/17", "--format", "json"});
  ASSERT_EQ(json.status, kExitReport) << json.err;
  const auto inputs = nlohmann::json::parse(json.out)["inputs"];
  EXPECT_EQ(inputs["final_drive"], 4.556);
  EXPECT_EQ(inputs["teeth"], (nlohmann::json{{"final_drive", "41/9"}, {"gear2", "33/17"}}));
  EXPECT_FALSE(
      nlohmann::json::parse(Command({"--test1", "--format", "json"}).out)["inputs"].contains(
          "teeth"));
}

// A "/" in a ratio field that makes no pair is refused, and the refusal says what a pair is;
// elsewhere a "/" is refused as any other key the field does not take.
TEST(GearboxOptions, ABadToothPairIsRefusedWithWhatAPairIs) {
  const char* pair = "; a tooth pair is driven/driving, 1 to 999 teeth each";
  const struct {
    Args args;
    std::string refusal;
  } cases[] = {
      {{"--final", "0/9"}, "--final: '0/9' is not a value the field accepts" + std::string(pair)},
      {{"--final", "1000/9"},
       "--final: '1000/9' is not a value the field accepts" + std::string(pair)},
      {{"--gear2", "41/0"}, "--gear2: '41/0' is not a value the field accepts" + std::string(pair)},
      {{"--gear2", "4.1/2"},
       "--gear2: '4.1/2' is not a value the field accepts" + std::string(pair)},
      {{"--rev-limit", "5/3"}, "--rev-limit: '5/3' is not a value the field accepts"},
      {{"--final", "x"}, "--final: 'x' is not a value the field accepts"},
  };
  for (const auto& c : cases) {
    Args args = {"--test1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = Command(args);
    EXPECT_EQ(run.status, kExitUsage) << c.refusal;
    EXPECT_EQ(run.err, "ratiokit-report: " + c.refusal + "\n");
  }
}

TEST(GearboxOptions, TenGearsAndTheirRows) {
  const Args ten = {"--test1", "--gears",
                    "4.696,2.985,2.146,1.769,1.520,1.275,1.000,0.854,0.689,0.636"};
  Args oneByOne = {"--test1"};
  const char* ratios[] = {"4.696", "2.985", "2.146", "1.769", "1.520",
                          "1.275", "1.000", "0.854", "0.689", "0.636"};
  for (int n = 1; n <= 10; ++n)
    oneByOne.push_back("--gear" + std::to_string(n) + "=" + ratios[n - 1]);
  ExpectSameReport(ten, oneByOne);

  const Outcome report = Command(ten);
  const std::vector<std::string> lines = Lines(report.out);
  ASSERT_GT(lines.size(), 12u);
  // "10" ends in the column of the gears above it, and so do the figures.
  EXPECT_EQ(lines[11].rfind(" 10        ", 0), 0u) << lines[11];
  EXPECT_EQ(lines[11].size(), lines[10].size()) << lines[10] << "\n" << lines[11];
  EXPECT_EQ(lines.back().rfind("  9 -> 10", 0), 0u) << lines.back();

  // A 9th gear brings the rows to nine; the 7th and 8th stay empty, so the report counts five.
  Args ninth = ten;
  ninth.resize(1);
  ninth.insert(ninth.end(), {"--gear9", "0.700", "--format", "json"});
  const auto json = nlohmann::json::parse(Command(ninth).out);
  EXPECT_EQ(json["inputs"]["gears"].size(), 9u);
  EXPECT_EQ(json["gears"].size(), 5u);
  // Six rows: the object as it has always been.
  EXPECT_EQ(
      nlohmann::json::parse(Command({"--test1", "--format", "json"}).out)["inputs"]["gears"].size(),
      6u);
}

TEST(GearboxOptions, TheLadderCsvHasAColumnForEachGear) {
  const Outcome csv = Command({"--test1", "--gear6", "0.750", "--gear7", "0.700", "--gear8",
                               "0.650", "--format", "csv", "--table", "ladder"});
  ASSERT_EQ(csv.status, kExitReport) << csv.err;
  const std::vector<std::string> lines = Lines(csv.out);
  EXPECT_EQ(lines.at(0), "speed_unit,speed,gear1,gear2,gear3,gear4,gear5,gear6,gear7,gear8\r");
  EXPECT_EQ(lines.at(1), "km/h,10,1150,648,463,352,292,249,232,216\r");
  const Outcome six = Command({"--test1", "--format", "csv", "--table", "ladder"});
  EXPECT_EQ(Lines(six.out).at(0), "speed_unit,speed,gear1,gear2,gear3,gear4,gear5,gear6\r");
}

TEST(GearboxOptions, ABatchLadderKeepsSixGearColumnsInItsHeader) {
  const Outcome batch = Command({"--batch", "-", "--format", "csv", "--table", "ladder"},
                                "--test1\n--test1 --gear6 0.750 --gear7 0.700\n");
  ASSERT_EQ(batch.status, kExitReport) << batch.err;
  const std::vector<std::string> lines = Lines(batch.out);
  EXPECT_EQ(lines.at(0),
            "line,status,message,speed_unit,speed,gear1,gear2,gear3,gear4,gear5,gear6\r");
  EXPECT_EQ(lines.at(1), "1,0,,km/h,10,1150,648,463,352,292,\r");
  const auto seven = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.rfind("2,", 0) == 0; });
  ASSERT_NE(seven, lines.end());
  EXPECT_EQ(*seven, "2,0,,km/h,10,1150,648,463,352,292,249,232\r");
}

TEST(GearboxOptions, TheLowRange) {
  const Outcome off = Command({"--test1", "--low-range-ratio", "2.720"});
  ASSERT_EQ(off.status, kExitReport) << off.err;
  EXPECT_EQ(Lines(off.out).at(0), "Gear   Km/h per 1000 RPM  Km/h @6500 RPM");
  EXPECT_EQ(Lines(off.out).at(7), "Crawl ratio: 34.371 (1st x final drive x low range)");

  const Outcome on = Command({"--test1", "--low-range-ratio", "2.720", "--low-range"});
  EXPECT_EQ(Lines(on.out).at(0), "Gear   Km/h per 1000 RPM  Km/h @6500 RPM  (low range 2.720)");
  // The rule runs under the note as well, with a peak-power column or without.
  EXPECT_EQ(Lines(on.out).at(1), std::string(59, '-'));
  const Outcome peak =
      Command({"--test1", "--peak-power", "5500", "--low-range-ratio", "2.720", "--low-range"});
  EXPECT_EQ(Lines(peak.out).at(0),
            "Gear   Km/h per 1000 RPM  Km/h @5500 RPM  Km/h @6500 RPM  (low range 2.720)");
  EXPECT_EQ(Lines(peak.out).at(1), std::string(75, '-'));
  // The switch is an action like any other: the last one counts, and either order works.
  ExpectSameReport({"--test1", "--low-range", "--low-range-ratio", "2.720"},
                   {"--test1", "--low-range-ratio", "2.720", "--low-range"});
  ExpectSameReport({"--test1", "--low-range-ratio", "2.720", "--low-range", "--high-range"},
                   {"--test1", "--low-range-ratio", "2.720"});

  const auto json = nlohmann::json::parse(
      Command({"--test1", "--low-range-ratio", "2.72", "--low-range", "--format", "json"}).out);
  EXPECT_EQ(json["inputs"]["low_range"], 2.72);
  EXPECT_EQ(json["inputs"]["low_range_on"], true);
  EXPECT_EQ(json["crawl_ratio"], 34.371);
  EXPECT_EQ(json["gears"][0]["overall_ratio"], 34.371);
}

// The switch without a ratio leaves the report in high range, and says so; a ratio of 0 or
// below is Calculate's refusal naming the field, as for any other ratio typed, switch on or
// off (the crawl ratio is in the report either way).
TEST(GearboxOptions, TheLowRangeWithoutARatio) {
  const Outcome high = Command({"--test1"});
  const Outcome run = Command({"--test1", "--low-range"});
  EXPECT_EQ(run.status, kExitReport);
  EXPECT_EQ(run.err,
            "ratiokit-report: note: the low range is on, but there is no low-range ratio "
            "(--low-range-ratio): the report is in high range\n");
  EXPECT_EQ(run.out, high.out);
  for (const char* ratio : {"0", "-2"}) {
    for (const char* range : {"--low-range", "--high-range"}) {
      const Outcome refused = Command({"--test1", "--low-range-ratio", ratio, range});
      EXPECT_EQ(refused.status, kExitRefused) << ratio << range;
      EXPECT_EQ(refused.err,
                "ratiokit-report: Please enter all data before pressing Calculate\n"
                "ratiokit-report: Low-range ratio must be more than 0.\n")
          << ratio << range;
    }
  }
}

TEST(GearboxOptions, TheTyreChangeInsteadOfTheReport) {
  const Outcome change = Command({"--test1", "--tyre-change", "185/60R15"});
  ASSERT_EQ(change.status, kExitReport) << change.err;
  const std::vector<std::string> lines = Lines(change.out);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "Tyre Change            Present            New");
  EXPECT_EQ(lines[12], "The final drive that gives the present gearing back: 3.775 (now 3.650)");
  EXPECT_EQ(change.err, "");

  // The present tyre is the session's, whatever Calculate would make of the rest.
  const Outcome noGears = Command({"--tyre", "175/65R14", "--tyre-change", "P185/60R15 88H"});
  EXPECT_EQ(noGears.status, kExitReport) << noGears.err;
  EXPECT_EQ(Lines(noGears.out).at(1), "Tyre:              175/65 x 14    185/60 x 15");

  const Outcome noTyre = Command({"--final", "3.650", "--tyre-change", "185/60R15"});
  EXPECT_EQ(noTyre.status, kExitRefused);
  EXPECT_EQ(noTyre.out, "");
  EXPECT_EQ(noTyre.err,
            "ratiokit-report: Please enter the present tyre before comparing a new one\n");

  for (const Args& bad :
       {Args{"--test1", "--tyre-change", "185/60"},
        Args{"--test1", "--tyre-change", "185/60R15", "--save", "x.txt"},
        Args{"--test1", "--tyre-change", "185/60R15", "--tyre-change", "33x12.50R15"}}) {
    const Outcome run = Command(bad);
    EXPECT_EQ(run.status, kExitUsage) << bad.back();
    EXPECT_EQ(run.err.rfind("ratiokit-report: --tyre-change: ", 0), 0u) << run.err;
  }
}

TEST(GearboxOptions, ATyreChangeInABatch) {
  const Outcome batch = Command({"--batch", "-"}, "--test1 --tyre-change 185/60R15\n--test1\n");
  ASSERT_EQ(batch.status, kExitReport) << batch.err;
  const std::vector<std::string> lines = Lines(batch.out);
  EXPECT_EQ(lines.at(0), "Tyre Change            Present            New");
  EXPECT_EQ(lines.at(12), "The final drive that gives the present gearing back: 3.775 (now 3.650)");
  EXPECT_EQ(lines.at(13), "\f");
  EXPECT_EQ(lines.at(14), "Gear   Km/h per 1000 RPM  Km/h @6500 RPM");

  const Outcome json =
      Command({"--batch", "-", "--format", "json"}, "--test1 --tyre-change 185/60R15\n");
  EXPECT_EQ(json.status, kExitRefused);
  EXPECT_NE(json.err.find("--tyre-change: the tyre change is a text table"), std::string::npos)
      << json.err;
}

TEST(GearboxOptions, ALoadIndexAndSpeedRatingGetANote) {
  const Outcome run = Command({"--test2", "--tyre", "205/55R16 91V"});
  ASSERT_EQ(run.status, kExitReport);
  EXPECT_EQ(run.err,
            "ratiokit-report: note: --tyre: the load index and speed rating '91V' do not change "
            "the size\n");
  EXPECT_EQ(run.out, Command({"--test2", "--tyre", "205/55R16"}).out);
}

}  // namespace
}  // namespace ratiokit
