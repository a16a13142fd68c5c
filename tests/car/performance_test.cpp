/*
 * Checks what EvaluatePerformance refuses to work with, and the texts made from the figures it
 * does give, using the fixture's typical car and -test1 gearing. Figures flow one way: gearing and
 * inputs give a Performance in SI units, MakePerformanceTexts turns it into strings in the form's
 * units, and PerformanceLines lays those out in columns. Many expected values are converted from
 * the SI figures here, so a wrong factor shows up, while the layout tests compare whole lines,
 * spaces included. A change to the fixture's car or gearing therefore changes literals below.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "calc/number_text.h"
#include "car/performance_texts.h"
#include "tests/car/car_fixture.h"

namespace ratiokit {
namespace {

// Returns a value, so it cannot use the ASSERT macros, which need a void function. An unexpected
// success is recorded with ADD_FAILURE, and an empty problem lets the remaining cases run.
CarProblem ProblemOf(const Gearing& gearing, const CarInputs& inputs) {
  auto evaluated = EvaluatePerformance(gearing, inputs);
  const auto* problem = std::get_if<CarProblem>(&evaluated);
  if (!problem) ADD_FAILURE() << "no problem";
  return problem ? *problem : CarProblem{std::nullopt, {}};
}

TEST(EvaluatePerformance, SaysWhatKeepsTheModelFromRunning) {
  // Copies the typical car and empties a single optional input, so a refusal can only come from
  // that gap.
  const auto without = [](CarInput input) {
    CarInputs inputs = TypicalCar();
    if (input == CarInput::TorqueCurve) inputs.curve.reset();
    if (input == CarInput::Mass) inputs.mass.reset();
    if (input == CarInput::CdA) inputs.cdA.reset();
    return inputs;
  };
  // With cdA gone, a drag coefficient alone moves the complaint from the missing drag to the
  // missing frontal area.
  CarInputs cdOnly = without(CarInput::CdA);
  cdOnly.cd = 0.3;
  CarInputs early = TypicalCar();
  early.launchRpm = 800;
  CarInputs late = TypicalCar();
  late.launchRpm = 7000;
  CarInputs steep = TypicalCar();
  steep.grade = 80;
  // What 1st gives at launch and what the car needs to move off, in whole newtons.
  const double launchForce = 165 * 3.462 * 3.65 * 0.9 * 2 * 3.141592653589793 / 1.8318627;
  // Weight times rolling plus grade resistance, the grade being rise per run in percent. For 80 %
  // the angle has cosine 0.781 and sine 0.625, so 10787 N * (0.015 * 0.781 + 0.625) is about 6865
  // N. On the flat with a coefficient of 1.5 it is about 16181 N.
  const auto needs = [](double crr, double grade) {
    const double angle = std::atan(grade / 100);
    return FormatFixed(1100 * 9.80665 * (crr * std::cos(angle) + std::sin(angle)), 0);
  };
  // The launch force is 165 Nm through 3.462 * 3.65 at 90 % efficiency over the rolling radius,
  // about 6436 N. Both needs above exceed it, so both cars are refused.
  const std::string gives = " N to move off and 1st gives " + FormatFixed(launchForce, 0) + " N";
  const std::string steepText =
      "the car cannot climb a grade of 80.0 %: it needs " + needs(0.015, 80) + gives;
  const std::string stuckText = "the car cannot move off: it needs " + needs(1.5, 0) + gives;
  // The launch sits exactly on the curve's zero-torque point, so it lies within the curve and only
  // the missing torque can be reported.
  CarInputs dead = TypicalCar();
  ASSERT_EQ(SetCarInput(dead, CarInput::TorqueCurve, "1000:0,6000:100", true), "");
  dead.launchRpm = 1000;
  CarInputs stuck = TypicalCar();
  stuck.crr = 1.5;
  CarInputs high = TypicalCar();
  ASSERT_EQ(SetCarInput(high, CarInput::TorqueCurve, "7000:100,8000:120", true), "");
  // 1st stays at about 12.64, so the first pair out of order is 2nd and 3rd. They are equal, not
  // rising, which shows that the ratios must fall strictly.
  Gearing rising = Test1Gearing();
  rising.overallRatios[1] = rising.overallRatios[2] = 7;

  const struct {
    const char* name;
    Gearing gearing;
    CarInputs inputs;
    std::optional<CarInput> input;
    std::string text;
  } cases[] = {
      {"no curve", Test1Gearing(), without(CarInput::TorqueCurve), CarInput::TorqueCurve,
       "no engine curve; give --torque-curve or --power-curve"},
      {"no mass", Test1Gearing(), without(CarInput::Mass), CarInput::Mass, "no mass given"},
      {"no drag", Test1Gearing(), without(CarInput::CdA), CarInput::CdA,
       "no drag given; give --cd and --frontal-area, or --cda"},
      {"Cd alone", Test1Gearing(), cdOnly, CarInput::FrontalArea,
       "the drag coefficient needs a frontal area"},
      {"launch below the curve", Test1Gearing(), early, CarInput::LaunchRpm,
       "a launch at 800 RPM is below the curve, which starts at 1000 RPM"},
      {"launch above the limit", Test1Gearing(), late, CarInput::LaunchRpm,
       "a launch at 7000 RPM is above the RPM limit (6500 RPM)"},
      {"curve above the limit", Test1Gearing(), high, CarInput::TorqueCurve,
       "the curve starts at 7000 RPM, not below the RPM limit (6500 RPM)"},
      {"a grade too steep", Test1Gearing(), steep, CarInput::Grade, steepText},
      {"no torque at launch", Test1Gearing(), dead, CarInput::LaunchRpm,
       "the engine gives no torque at the launch RPM (1000 RPM)"},
      {"rolling too hard", Test1Gearing(), stuck, CarInput::Crr, stuckText},
      {"ratios not falling", rising, TypicalCar(), std::nullopt,
       "the overall ratios must fall from each gear to the next, but 3rd's (7.000) is not below "
       "2nd's (7.000)"},
  };
  for (const auto& c : cases) {
    const CarProblem problem = ProblemOf(c.gearing, c.inputs);
    EXPECT_EQ(problem.input, c.input) << c.name;
    // As the command tells it; a window leaves out the hint of the command's options.
    EXPECT_EQ(problem.text + problem.commandHint, c.text) << c.name;
    // The option names belong in commandHint alone, because a window shows text without it.
    EXPECT_EQ(problem.text.find("--"), std::string::npos) << c.name;
  }
}

TEST(PerformanceTexts, ShowTheFiguresInTheFormsUnits) {
  const Performance metric = PerformanceOf(Test1Gearing(true), TypicalCar());
  const Performance imperial = PerformanceOf(Test1Gearing(false), TypicalCar());
  // The speeds asked for are in each form's own unit, km/h here and mph below, and index 1 is the
  // row checked in both.
  const PerformanceTexts m = MakePerformanceTexts(metric, {10, 100});
  const PerformanceTexts i = MakePerformanceTexts(imperial, {5, 60});
  // The same car: the top speed in mph is the one in km/h converted, and so on.
  EXPECT_EQ(i.topSpeed.speed, FormatFixed(metric.topSpeed.speed / 0.44704, 1));
  EXPECT_EQ(m.topSpeed.speed, FormatFixed(metric.topSpeed.speed * 3.6, 1));
  EXPECT_EQ(m.topSpeed.limitedBy, "power");
  EXPECT_EQ(TopSpeedNote(m.topSpeed), "power-limited in 5th");
  EXPECT_EQ(m.forces[1].speed, "100");
  EXPECT_EQ(m.forces[1].forces[0], "");  // 1st is past its limit at 100 km/h
  EXPECT_EQ(m.forces[1].forces[1], FormatFixed(metric.model.WheelForce(1, 100 / 3.6), 0));
  // The imperial force is in pounds-force: newtons divided by 0.45359237 * 9.80665, about 4.448.
  // At 60 mph 2nd turns about 6250 RPM, still under the limit, so the cell is filled.
  EXPECT_EQ(i.forces[1].forces[1],
            FormatFixed(metric.model.WheelForce(1, 60 * 0.44704) / (0.45359237 * 9.80665), 0));
  EXPECT_EQ(m.inputs[1].value, "1100 kg");
  EXPECT_EQ(i.inputs[1].value, "2425 lb");
  ASSERT_EQ(m.distances.size(), 2u);
  EXPECT_EQ(m.distances[0].name, "400 m");
  EXPECT_EQ(i.distances[0].name, "1/4 mile");
  EXPECT_EQ(i.distances[0].distance, "1320");
  EXPECT_EQ(m.toSpeed[1].speed, "100");
  EXPECT_EQ(i.toSpeed[1].speed, "60");
  EXPECT_EQ(m.toSpeed[1].seconds, FormatFixed(metric.run.speeds[1]->seconds, 2));
  EXPECT_EQ(m.toSpeed[1].distance, FormatFixed(metric.run.speeds[1]->distance, 1));
  // The imperial in-gear span is its own pair of round speeds, not 80-120 km/h converted, which
  // would be about 50-75 only after rounding.
  EXPECT_EQ(i.inGear.from + "-" + i.inGear.to, "50-75");
  // Five gears have four changes between them.
  ASSERT_EQ(m.shifts.size(), 4u);
  EXPECT_EQ(m.shifts[0].rpm, "6500");
  EXPECT_TRUE(m.shifts[0].atTop);
}

TEST(PerformanceLines, SetOutTheSectionInTheReportsStyle) {
  const Performance perf = PerformanceOf(Test1Gearing(), TypicalCar());
  const std::vector<std::string> lines = PerformanceLines(MakePerformanceTexts(perf, {10, 20}));
  // Matches a whole line, so a shifted column or an extra space fails as surely as a wrong figure.
  const auto has = [&](const std::string& text) {
    for (const std::string& line : lines)
      if (line == text) return true;
    return false;
  };
  EXPECT_EQ(lines.front(), "Car and Engine");
  EXPECT_TRUE(has("Mass                   1100 kg"));
  EXPECT_TRUE(has("                          RPM       Nm       kW"));
  // Power follows from torque: 165 Nm * 4500 RPM * 2 pi / 60 is about 77.8 kW.
  EXPECT_TRUE(has("                         4500      165     77.8"));
  EXPECT_TRUE(has("           1        2        3        4        5     Resistance"));
  // 1st gives the launch force worked out in the first test. 2nd would turn only about 650 RPM at
  // 10 km/h, below the curve's start at 1000, so it and the higher gears stay blank.
  EXPECT_TRUE(has("  10     6436                                               165"));
  // 6500 RPM in 1st is 6500 / 60 / 12.636 * 1.8318627 m/s, or 56.5 km/h.
  EXPECT_TRUE(has("  1 -> 2         6500    56.5  at the limit"));
  EXPECT_TRUE(has("Top speed " + MakePerformanceTexts(perf, {}).topSpeed.speed +
                  " Km/h, power-limited in 5th"));
  // 2nd reaches the RPM limit at about 100.4 km/h, short of 120.
  EXPECT_TRUE(has("  80-120 Km/h in 2nd   not reached"));
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\t'), std::string::npos);
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "'" << line << "'";
  }
}

// Ten gears: "10" and "9 -> 10" one character wider, every figure still in its column.
TEST(PerformanceLines, KeepTheColumnsWithTenGears) {
  Gearing ten = Test1Gearing();
  ten.overallRatios.clear();
  for (const double ratio : {4.5, 3.5, 2.8, 2.3, 1.9, 1.6, 1.3, 1.1, 0.9, 0.75})
    ten.overallRatios.push_back(ratio * 3.65);
  const std::vector<std::string> lines =
      PerformanceLines(MakePerformanceTexts(PerformanceOf(ten, TypicalCar()), {10, 20}));
  // Gives the first line with this start, or an empty string, which the ASSERT_FALSE checks below
  // turn into a clear failure before substr is called.
  const auto starting = [&](const std::string& start) {
    for (const std::string& line : lines)
      if (line.starts_with(start)) return line;
    return std::string();
  };
  // Each gear takes nine characters, so the two digits of 10 use up one space of padding instead
  // of pushing Resistance along.
  EXPECT_EQ(starting("           1"),
            "           1        2        3        4        5        6        7        8        9"
            "       10     Resistance");
  const std::string nine = starting("  8 -> 9 ");
  const std::string ten10 = starting("  9 -> 10 ");
  ASSERT_FALSE(nine.empty());
  ASSERT_FALSE(ten10.empty());
  EXPECT_EQ(ten10.size(), nine.size()) << nine << "\n" << ten10;
  // The RPM figure starts at column 17, as in "  1 -> 2         6500", and must stay there when
  // the label grows by a character.
  EXPECT_EQ(ten10.substr(17, 4), nine.substr(17, 4)) << nine << "\n" << ten10;
}

}  // namespace
}  // namespace ratiokit
