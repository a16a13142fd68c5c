#include "compare/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "compare/performance_comparison.h"
#include "compare/second_setup.h"
#include "settings/start_up.h"
#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The numbers one report prints, read back from its lines as a user reads them.
struct Printed {
  std::vector<std::string> speedAtLimit;  // per gear
  std::vector<std::string> rpmAfter;      // per change up
  std::string cruiseRpm;                  // top gear at 100 km/h or 60 mph; empty without a row
};

Printed ReadReport(const MainFormLogic& form) {
  const std::vector<std::string>& lines = form.ResultLines();
  Printed printed;
  const int gears = form.GearCount();
  for (int n = 1; n <= gears; ++n) printed.speedAtLimit.push_back(Words(lines[n + 1]).back());
  const std::string cruise = form.MetricUnits() ? "100" : "60";
  bool ladder = false;
  for (const std::string& line : lines) {
    if (line.find("RPM (in Gears)") != std::string::npos) ladder = true;
    if (line.rfind("Gear Change", 0) == 0) ladder = false;
    const std::vector<std::string> words = Words(line);
    if (ladder && !words.empty() && words.front() == cruise) {
      const auto from = static_cast<std::size_t>(9 * gears - 1);
      printed.cruiseRpm = Words(line.substr(from, 5)).at(0);
    }
    if (line.find(" -> ") != std::string::npos) {
      const std::string to = words.back();  // "3661)"
      printed.rpmAfter.push_back(to.substr(0, to.size() - 1));
    }
  }
  return printed;
}

// A setup file's text for a form started with that switch.
std::string SetupOf(const char* testSwitch) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {testSwitch}, "");
  return SetupFileText(form, testSwitch);
}

std::unique_ptr<SecondSetup> LoadB(const std::string& text, bool metric) {
  std::string message;
  std::unique_ptr<SecondSetup> b = SecondSetup::Load({"/setups/b.ini", text}, "B", message);
  EXPECT_TRUE(b) << message;
  if (b) {
    EXPECT_EQ(b->CalculateIn(metric), "");
  }
  return b;
}

// Every A and B of the table is the number that side's own report or fields show.
void ExpectTheReportsNumbers(const Comparison& c, const MainFormLogic& a, const MainFormLogic& b) {
  const Printed pa = ReadReport(a);
  const Printed pb = ReadReport(b);
  ASSERT_EQ(c.gears.size(), static_cast<std::size_t>(std::max(a.GearCount(), b.GearCount())));
  for (const ComparedGear& gear : c.gears) {
    SCOPED_TRACE(gear.gear);
    const auto i = static_cast<std::size_t>(gear.gear - 1);
    const auto side = [&](const MainFormLogic& form, const std::vector<std::string>& printed,
                          std::size_t count) {
      return i < count && gear.gear <= form.GearCount() ? printed[i] : std::string();
    };
    EXPECT_EQ(gear.overallRatio.a, gear.gear <= a.GearCount() ? a.CRatio(gear.gear).Text() : "");
    EXPECT_EQ(gear.overallRatio.b, gear.gear <= b.GearCount() ? b.CRatio(gear.gear).Text() : "");
    EXPECT_EQ(gear.speedAtLimit.a, side(a, pa.speedAtLimit, pa.speedAtLimit.size()));
    EXPECT_EQ(gear.speedAtLimit.b, side(b, pb.speedAtLimit, pb.speedAtLimit.size()));
    EXPECT_EQ(gear.rpmAfterChange.a, side(a, pa.rpmAfter, pa.rpmAfter.size()));
    EXPECT_EQ(gear.rpmAfterChange.b, side(b, pb.rpmAfter, pb.rpmAfter.size()));
  }
  const auto fastest = [](const std::vector<std::string>& speeds) {
    return *std::max_element(speeds.begin(), speeds.end(), [](const auto& x, const auto& y) {
      return std::stoll(x) < std::stoll(y);
    });
  };
  EXPECT_EQ(c.topSpeed.a, fastest(pa.speedAtLimit));
  EXPECT_EQ(c.topSpeed.b, fastest(pb.speedAtLimit));
  EXPECT_EQ(c.cruiseRpm.a, pa.cruiseRpm);
  EXPECT_EQ(c.cruiseRpm.b, pb.cruiseRpm);
}

TEST(Comparison, Test1AgainstTest2HoldsTheTwoReportsNumbers) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.CalcBtnClick();
  const auto b = LoadB(SetupOf("-test2"), true);
  ASSERT_TRUE(b);
  const std::optional<Comparison> c = Compare(a, *b, "A");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->metric);
  EXPECT_EQ(c->cruiseSpeed, 100);
  ExpectTheReportsNumbers(*c, a, b->Form());

  // Worked out by hand from the unrounded values behind the numbers beside them.
  const ComparedGear& first = c->gears[0];
  EXPECT_EQ(first.overallRatio.a, "12.636");
  EXPECT_EQ(first.overallRatio.b, "9.340");
  EXPECT_EQ(first.overallRatio.difference, "-26.1 %");  // 9.340 / 12.636 = 0.7392
  // (8500 / 9.3396 x 22.50 pi) / (6500 / 12.6363 x 1831.86) - 1; the printed 4 / 57 would
  // give -93.0.
  EXPECT_EQ(first.speedAtLimit.difference, "-93.2 %");
  EXPECT_EQ(first.rpmAfterChange.a, "3661");
  EXPECT_EQ(first.rpmAfterChange.b, "5436");
  EXPECT_EQ(first.rpmAfterChange.difference, "+48.5 %");  // 5436 / 3661 = 1.4848
  EXPECT_EQ(first.step.a, "77.5 %");                      // 3.462 / 1.950 = 1.7754
  EXPECT_EQ(first.step.b, "56.4 %");                      // 2.580 / 1.650 = 1.5636
  EXPECT_EQ(first.step.difference, "-27.3 %");            // 0.5636 / 0.7754
  EXPECT_EQ(c->gears[4].step.a, "");
  EXPECT_EQ(c->gears[4].rpmAfterChange.difference, "");
  // -test2's tyre of 22.50 mm never reaches 100 km/h below its limit: no ladder row.
  EXPECT_EQ(c->cruiseRpm.a, "2916");
  EXPECT_EQ(c->cruiseRpm.b, "");
  EXPECT_EQ(c->cruiseRpm.difference, "");
}

// Each gear's speed per 1000 RPM as the report prints it.
std::vector<double> PerThousand(const MainFormLogic& form) {
  std::vector<double> speeds;
  for (int n = 1; n <= form.GearCount(); ++n)
    speeds.push_back(std::stod(Words(form.ResultLines()[n + 1]).at(1)));
  return speeds;
}

TEST(Comparison, BInTheOtherUnitIsSwitchedByTheUnitHandler) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.PickUnitItem(kImperialItem);
  a.CalcBtnClick();
  // -test2's setup is metric, its tyre a tiny diameter of 22.50 mm.
  const std::string text = SetupOf("-test2");
  const auto b = LoadB(text, false);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->Form().MetricUnits());
  EXPECT_EQ(b->Form().TDiamEdit().Text(), "0.89");

  const std::optional<Comparison> c = Compare(a, *b, "A");
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->metric);
  EXPECT_EQ(c->cruiseSpeed, 60);
  ExpectTheReportsNumbers(*c, a, b->Form());
  EXPECT_EQ(c->topSpeed.b, "7");  // 11 km/h
  EXPECT_EQ(c->cruiseRpm.b, "");

  // And back: B's own inputs once more, the report as a fresh metric one.
  EXPECT_EQ(b->CalculateIn(true), "");
  MainFormLogic metric(view);
  StartUpFromText(metric, IniText(text));
  metric.CalcBtnClick();
  EXPECT_EQ(b->Form().ResultLines(), metric.ResultLines());
}

TEST(Comparison, BInTheOtherUnitKeepsItsTyre) {
  const std::string gears =
      "Final=3.650\r\nRevMax=6500\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\n";
  const struct {
    const char* name;
    bool metric;  // B's own unit
    std::string tyre;
    const char* shown;  // the diameter field in the other unit
  } cases[] = {
      {"a size, worked out afresh", true, "TyreSize=175/65x14\r\n", "22.96"},
      {"a diameter in inches", false, "TyreDiam=24.80\r\n", "629.92"},
      {"a diameter in millimetres", true, "TyreDiam=583.10\r\n", "22.96"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("[Main]\r\nMetric=") + (c.metric ? "1" : "0") +
                             "\r\n[Defaults]\r\n" + gears + c.tyre;
    NullFormView view;
    MainFormLogic own(view);
    StartUpFromText(own, IniText(text));
    own.CalcBtnClick();
    ASSERT_FALSE(own.Tables().Empty());
    const auto b = LoadB(text, !c.metric);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Form().TDiamEdit().Text(), c.shown);
    // The same tyre: each gear's speed converted, to the reports' two decimals.
    const std::vector<double> ownSpeeds = PerThousand(own);
    const std::vector<double> switched = PerThousand(b->Form());
    ASSERT_EQ(switched.size(), ownSpeeds.size());
    const double factor = c.metric ? 1 / 1.609344 : 1.609344;
    for (std::size_t i = 0; i < ownSpeeds.size(); ++i)
      EXPECT_NEAR(switched[i], ownSpeeds[i] * factor, 0.011) << i;
    EXPECT_EQ(b->CalculateIn(c.metric), "");
    EXPECT_EQ(b->Form().ResultLines(), own.ResultLines());
  }
}

TEST(Comparison, GearsOnOneSideOnlyLeaveTheOtherSideEmpty) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.CalcBtnClick();
  MainFormLogic six(view);
  FormCreate(six, {"-test1"}, "");
  six.EnterField(FieldId::GearEdit6, "0.7");
  const auto b = LoadB(SetupFileText(six, "six"), true);
  ASSERT_TRUE(b);
  const std::optional<Comparison> c = Compare(a, *b, "A");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->gears.size(), 6u);
  ExpectTheReportsNumbers(*c, a, b->Form());
  const ComparedGear& sixth = c->gears[5];
  EXPECT_EQ(sixth.overallRatio.a, "");
  EXPECT_EQ(sixth.overallRatio.b, "2.555");
  EXPECT_EQ(sixth.overallRatio.difference, "");
  const ComparedGear& fifth = c->gears[4];
  EXPECT_EQ(fifth.rpmAfterChange.a, "");
  EXPECT_NE(fifth.rpmAfterChange.b, "");
  EXPECT_EQ(fifth.step.b, "25.4 %");  // 0.878 / 0.7
  EXPECT_EQ(fifth.step.difference, "");
  EXPECT_EQ(c->topSpeed.difference, "+25.4 %");  // 0.878 / 0.7, not the printed 280 / 223
}

TEST(Comparison, AnEightSpeedBAgainstAFiveSpeedA) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.CalcBtnClick();
  MainFormLogic eight(view);
  FormCreate(eight, {"-test1"}, "");
  for (const auto& [gear, ratio] : {std::pair{6, "0.750"}, {7, "0.700"}, {8, "0.650"}})
    eight.EnterField(GearEditId(gear), ratio);
  // B comes through its setup file, 7th and 8th gears and all.
  const auto b = LoadB(SetupFileText(eight, "eight"), true);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Form().GearCount(), 8);
  const std::optional<Comparison> c = Compare(a, *b, "A");
  ASSERT_TRUE(c);
  ASSERT_EQ(c->gears.size(), 8u);
  ExpectTheReportsNumbers(*c, a, b->Form());
  EXPECT_EQ(c->gears[7].overallRatio.b, "2.373");  // 0.650 x 3.650
  const std::vector<std::string> lines = ComparisonLines(*c);
  // The overall ratio's row, not the 8th gear's among the inputs that differ.
  const auto eighth = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("  8th ", 0) == 0 && line.find("gear") == std::string::npos;
  });
  ASSERT_NE(eighth, lines.end());
  EXPECT_NE(eighth->find("2.373"), std::string::npos) << *eighth;
}

TEST(Comparison, HeldInputsCompareEqual) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.EnterField(FieldId::MaxEdit, "5500");
  a.CalcBtnClick();
  std::string message;
  const auto held = SecondSetup::Hold(a, "Held 10:15:00", message);
  ASSERT_TRUE(held) << message;
  EXPECT_EQ(held->CalculateIn(true), "");
  EXPECT_EQ(held->Form().ResultLines(), a.ResultLines());
  const std::optional<Comparison> c = Compare(a, *held, "Current setup");
  ASSERT_TRUE(c);
  for (const ComparedGear& gear : c->gears) {
    for (const ComparedValue* v :
         {&gear.overallRatio, &gear.speedAtLimit, &gear.rpmAfterChange, &gear.step}) {
      EXPECT_EQ(v->a, v->b);
      EXPECT_EQ(v->difference, v->a.empty() ? "" : "0.0 %");
    }
  }
  EXPECT_TRUE(c->inputs.empty());
  EXPECT_EQ(ComparisonLines(*c)[1], "B: Held 10:15:00");
}

TEST(Comparison, NeedsTwoCompleteReportsInOneUnit) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  const auto b = LoadB(SetupOf("-test1"), true);
  ASSERT_TRUE(b);
  EXPECT_FALSE(Compare(a, *b, "A")) << "A never calculated";
  a.CalcBtnClick();
  EXPECT_TRUE(Compare(a, *b, "A"));
  a.PickUnitItem(kImperialItem);
  a.CalcBtnClick();
  EXPECT_FALSE(Compare(a, *b, "A")) << "A in mph, B in km/h";
  a.EnterField(FieldId::TSWidthEdit, "");
  a.EnterField(FieldId::TDiamEdit, "100000000000000000000");
  EXPECT_THROW(a.CalcBtnClick(), UncheckedError);
  EXPECT_TRUE(a.Tables().Empty());
  EXPECT_FALSE(Compare(a, *b, "A")) << "A failed part-way";
}

TEST(SecondSetup, TellsWhyItHasNoReport) {
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"refused", "[Defaults]\r\nFinal=3.650\r\nGear1=3.462\r\n",
       std::string(kMissingDataWarning) + "\nRPM Limit is empty."},
      {"failed",
       "[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nTyreDiam=100000000000000000000\r\n"
       "Gear1=3.462\r\n",
       "Invalid floating point operation."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    const auto b = SecondSetup::Load({"b.ini", c.text}, "B", message);
    ASSERT_TRUE(b) << message;
    EXPECT_EQ(b->CalculateIn(true), c.message);
    EXPECT_TRUE(b->Form().Tables().Empty());
  }
  std::string message;
  const std::string overflow = "[Defaults]\r\nFinal=" + std::string(400, '9') + "\r\nGear1=3\r\n";
  EXPECT_FALSE(SecondSetup::Load({"b.ini", overflow}, "B", message));
  EXPECT_EQ(message, "Floating point overflow.");
}

// -test1 with other inputs, as a setup file of its own.
std::string Test1With(const std::vector<std::pair<FieldId, const char*>>& entries,
                      bool imperial = false) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  for (const auto& [id, text] : entries) form.EnterField(id, text);
  // A low-range ratio given is one in use.
  if (!form.LowRangeEdit().Empty()) form.PickLowRange(true);
  if (imperial) form.PickUnitItem(kImperialItem);
  return SetupFileText(form, "b");
}

TEST(Comparison, AFinalDriveAloneIsTheSamePerCentInEveryGear) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.CalcBtnClick();
  const auto b = LoadB(Test1With({{FieldId::FinalEdit, "4.100"}}), true);
  ASSERT_TRUE(b);
  const std::optional<Comparison> c = Compare(a, *b, "A");
  ASSERT_TRUE(c);
  // 3.650 / 4.100 - 1 = -10.98 %, whatever the whole km/h round to (57 -> 50 is -12.3 %).
  for (const ComparedGear& gear : c->gears) {
    SCOPED_TRACE(gear.gear);
    EXPECT_EQ(gear.overallRatio.difference, "+12.3 %");
    EXPECT_EQ(gear.speedAtLimit.difference, "-11.0 %");
    if (gear.gear < 5) {
      EXPECT_EQ(gear.rpmAfterChange.difference, "0.0 %");
      EXPECT_EQ(gear.step.difference, "0.0 %");
    }
  }
  EXPECT_EQ(c->gears[0].speedAtLimit.a, "57");
  EXPECT_EQ(c->gears[0].speedAtLimit.b, "50");
  EXPECT_EQ(c->topSpeed.difference, "-11.0 %");
  EXPECT_EQ(c->cruiseRpm.difference, "+12.3 %");
  ASSERT_EQ(c->inputs.size(), 1u);
  EXPECT_EQ(c->inputs[0].name, "Final drive");
  EXPECT_EQ(c->inputs[0].value.a, "3.650");
  EXPECT_EQ(c->inputs[0].value.b, "4.100");
  EXPECT_EQ(c->inputs[0].value.difference, "+12.3 %");
}

TEST(Comparison, NamesEveryInputInWhichTheTwoDiffer) {
  const struct {
    const char* name;
    std::vector<std::pair<FieldId, const char*>> entries;
    bool imperial;
    std::vector<std::vector<std::string>> rows;  // name, A, B, B against A
  } cases[] = {
      {"the RPM limit",
       {{FieldId::RevEdit, "7000"}},
       false,
       {{"RPM limit", "6500", "7000", "+7.7 %"}}},
      {"a peak power on one side",
       {{FieldId::MaxEdit, "5500"}},
       false,
       {{"Peak power", "", "5500", ""}}},
      // Diameters of 583.10 and 595.50 mm.
      {"the tyre",
       {{FieldId::TSWidthEdit, "195"}, {FieldId::TSAspectEdit, "55"}, {FieldId::TSDiamEdit, "15"}},
       false,
       {{"Tyre", "175/65 x 14", "195/55 x 15", "+2.1 %"}}},
      {"the same tyre by its diameter",
       {{FieldId::TSWidthEdit, ""}, {FieldId::TDiamEdit, "583.10"}},
       false,
       {{"Tyre", "175/65 x 14", "583.10 mm", "0.0 %"}}},
      {"two gears",
       {{GearEditId(2), "2.000"}, {GearEditId(5), ""}},
       false,
       {{"2nd gear", "1.950", "2.000", "+2.6 %"}, {"5th gear", "0.878", "", ""}}},
      {"a sixth gear", {{GearEditId(6), "0.700"}}, false, {{"6th gear", "", "0.700", ""}}},
      {"a low range on B",
       {{FieldId::LowRangeEdit, "2.480"}},
       false,
       {{"Low range", "", "2.480", ""}}},
      // B's file keeps inches; its report is in A's unit all the same.
      {"the unit only", {}, true, {{"Units", "Metric", "Imperial", ""}}},
  };
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.CalcBtnClick();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto b = LoadB(Test1With(c.entries, c.imperial), true);
    ASSERT_TRUE(b);
    const std::optional<Comparison> comparison = Compare(a, *b, "A");
    ASSERT_TRUE(comparison);
    std::vector<std::vector<std::string>> rows;
    for (const ComparedInput& input : comparison->inputs)
      rows.push_back({input.name, input.value.a, input.value.b, input.value.difference});
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(ComparisonLines, AreTheNamesAndAFixedPitchTableHeadedBAgainstA) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  a.CalcBtnClick();
  std::string message;
  const auto b = SecondSetup::Load({"b.ini", Test1With({{FieldId::FinalEdit, "4.100"}})},
                                   "Track day", message);
  ASSERT_TRUE(b) << message;
  ASSERT_EQ(b->CalculateIn(true), "");
  const std::vector<std::string> lines =
      ComparisonLines(*Compare(a, *b, LabelOfA("Current setup", true)));
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "A: Current setup (changed)");
  EXPECT_EQ(lines[1], "B: Track day");
  EXPECT_EQ(lines[2], std::string(35, ' ') + "A           B  B against A");
  EXPECT_EQ(lines[3], std::string(61, '-'));
  EXPECT_EQ(lines[4], "Inputs that differ");
  EXPECT_EQ(lines[5], "  Final drive                  3.650       4.100      +12.3 %");
  EXPECT_EQ(lines[6], "Overall ratio");
  EXPECT_EQ(lines[7], "  1st                         12.636      14.194      +12.3 %");
  EXPECT_EQ(lines[12], "Km/h @ RPM limit");
  EXPECT_EQ(lines[13], "  1st                             57          50      -11.0 %");
  EXPECT_EQ(lines[18], "RPM after the change up");
  EXPECT_EQ(lines[19], "  1 -> 2                        3661        3661        0.0 %");
  EXPECT_EQ(lines[23], "Step to the next gear");
  EXPECT_EQ(lines[24], "  1 -> 2                      77.5 %      77.5 %        0.0 %");
  EXPECT_EQ(lines[28], "Top speed @ RPM limit            223         198      -11.0 %");
  EXPECT_EQ(lines[29], "Top gear RPM @ 100 Km/h         2916        3275      +12.3 %");
  for (std::size_t i = 2; i < lines.size(); ++i)
    if (lines[i].size() > 24) {
      EXPECT_EQ(lines[i].size(), 61u) << lines[i];
    }
  // Nothing differs: one line says so.
  const auto same = LoadB(SetupOf("-test1"), true);
  const std::vector<std::string> held = ComparisonLines(*Compare(a, *same, "Current setup"));
  EXPECT_EQ(held[0], "A: Current setup");
  EXPECT_EQ(held[4], "Inputs: the same");
  EXPECT_EQ(held[5], "Overall ratio");
}

// The run's figures side by side: one a car does not reach is "-", never an empty cell,
// and has no difference.
TEST(PerformanceComparison, AFigureNotReachedIsADash) {
  PerformanceTexts a;
  a.topSpeed.speed = "144.9";
  a.toSpeed = {{"100", "23.88", "449.0"}, {"200", "", ""}};
  a.inGear = {"80", "120", 0, ""};
  PerformanceTexts b = a;
  b.topSpeed.speed = "207.2";
  b.toSpeed = {{"100", "9.88", "149.1"}, {"200", "62.68", "2968.1"}};
  const std::vector<std::string> lines = PerformanceComparisonLines(a, b, "b");
  const auto row = [&](const std::string& start) {
    for (const std::string& line : lines)
      if (line.starts_with(start)) return line;
    return std::string();
  };
  EXPECT_EQ(row("0-100 Km/h, s"), "0-100 Km/h, s                  23.88        9.88      -58.6 %");
  EXPECT_EQ(row("0-200 Km/h, s"), "0-200 Km/h, s                      -       62.68             ");
  EXPECT_EQ(row("80-120 Km/h in gear, s"),
            "80-120 Km/h in gear, s             -           -             ");
}

}  // namespace
}  // namespace ratiokit
