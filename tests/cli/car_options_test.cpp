// The car's options: --performance, --solve and --vary after the report, each value taken
// in the units of its place on the command line, and the errors that name the option.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "car/final_drive_solver.h"
#include "car/gearing.h"
#include "car/performance_texts.h"
#include "car/solve_texts.h"
#include "settings/start_up.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/csv_reader.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using nlohmann::json;
using testing::Command;
using testing::Lines;
using testing::Outcome;
using Args = std::vector<std::string>;

const Args kCar = {
    "--torque-curve", "1000:110,2500:150,4500:165,6500:140", "--mass", "1100", "--cda", "0.65"};

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The -test1 form, calculated, and the car typed in metric units.
struct Test1 {
  Test1() : form(view) {
    FormCreate(form, {"-test1"}, "");
    form.CalcBtnClick();
    for (std::size_t i = 0; i + 1 < kCar.size(); i += 2) {
      for (const CarInputName& name : CarInputNames()) {
        if (kCar[i] == name.option) {
          EXPECT_EQ(SetCarInput(car, name.input, kCar[i + 1], true), "");
        }
      }
    }
  }
  std::vector<std::string> PerformanceSection() {
    std::vector<std::int64_t> speeds;
    for (const LadderRow& row : form.Tables().ladder) speeds.push_back(row.speed);
    auto evaluated = EvaluatePerformance(GearingOf(form), car);
    return PerformanceLines(MakePerformanceTexts(std::get<Performance>(evaluated), speeds));
  }
  NullFormView view;
  MainFormLogic form;
  CarInputs car;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(PerformanceOption, FollowsTheUnchangedReportAfterOneEmptyLine) {
  const std::string report = Command({"--test1"}).out;
  const Outcome run = Command(With(With({"--test1"}, kCar), {"--performance"}));
  EXPECT_EQ(run.status, kExitReport);
  EXPECT_EQ(run.err, "");
  Test1 expected;
  EXPECT_EQ(run.out, report + "\n" + Joined(expected.PerformanceSection()));
  // The car's options alone change nothing of the report.
  EXPECT_EQ(Command(With({"--test1"}, kCar)).out, report);
}

TEST(PerformanceOption, TakesEachValueInTheUnitsOfItsPlace) {
  const auto massLine = [](const Args& args) {
    for (const std::string& line : Lines(Command(args).out))
      if (line.starts_with("Mass ")) return line;
    return std::string();
  };
  const Args curve = {"--test1", "--torque-curve", "1000:110,6500:140",
                      "--cda",   "0.65",           "--performance"};
  EXPECT_EQ(massLine(With(curve, {"--mass", "1100", "--imperial"})),
            "Mass                   2425 lb");
  EXPECT_EQ(massLine(With(curve, {"--imperial", "--mass", "2425"})),
            "Mass                   2425 lb");
  EXPECT_EQ(massLine(With(curve, {"--imperial", "--mass", "2425", "--metric"})),
            "Mass                   1100 kg");
  // A curve typed in lb ft, shown in N m once the units are metric again.
  const Outcome run = Command({"--test1", "--imperial", "--torque-curve", "1000:100,6500:120",
                               "--mass", "2425", "--cda", "7", "--metric", "--performance"});
  EXPECT_NE(run.out.find("                         1000      136"), std::string::npos) << run.out;
}

TEST(PerformanceOption, ReadsACurveFromACsvFile) {
  testing::TempFolder folder;
  testing::WriteWholeFile(folder / "engine.csv",
                          "rpm,torque\r\n1000,110\r\n2500,150\r\n4500,165\r\n6500,140\r\n");
  Args fromFile = kCar;
  fromFile[1] = folder / "engine.csv";
  EXPECT_EQ(Command(With(With({"--test1"}, fromFile), {"--performance"})).out,
            Command(With(With({"--test1"}, kCar), {"--performance"})).out);
}

TEST(CarOptions, RefuseBadValuesNamingTheOption) {
  const struct {
    Args args;
    const char* message;
  } cases[] = {
      {{"--mass", "0"}, "--mass: the mass must be above 0"},
      {{"--mass", "-5"}, "--mass: the mass must be above 0"},
      {{"--efficiency", "0"},
       "--efficiency: the driveline efficiency must be above 0 and at most 1"},
      {{"--efficiency", "1.5"},
       "--efficiency: the driveline efficiency must be above 0 and at most 1"},
      {{"--cd", "-0.3"}, "--cd: the drag coefficient must not be negative"},
      {{"--frontal-area", "-2"}, "--frontal-area: the frontal area must not be negative"},
      {{"--crr", "-1"}, "--crr: the rolling resistance coefficient must not be negative"},
      {{"--torque-curve", "1000:110"},
       "--torque-curve: a curve needs at least two points, this one has 1"},
      {{"--torque-curve", "4500:165,2500:150"},
       "--torque-curve: the RPMs must increase, but 2500 follows 4500"},
      {{"--power-curve", "1000:10,6000:-1"}, "--power-curve: a negative power at 6000 RPM"},
      {{"--torque-curve", "/nonexistent/engine.csv"},
       "--torque-curve: '/nonexistent/engine.csv' is neither RPM:VALUE,... nor a file"},
      {{"--altitude", "99999"}, "--altitude: the altitude must lie between -500 m and 11000 m"},
      {{"--traction", "0.6"}, "--traction: '0.6' is not SHARE:FRICTION, such as 0.6:1.1"},
      {{"--mass"}, "--mass: a value is missing"},
      {{"--performance=yes"}, "--performance: takes no value"},
      {{"--solve", "fast", "--for", "100"}, "--solve: 'fast' is not final-drive or gear-set"},
      {{"--solve", "final-drive"},
       "--solve final-drive: --for is missing (a speed such as 100, 400m, 1000m, quarter-mile, "
       "mile, top-speed or cruise=SPEED@RPM)"},
      {{"--for", "100"}, "--for: only with --solve"},
      {{"--solve", "final-drive", "--for", "soon"},
       "--for: 'soon' is not a speed such as 100, 400m, 1000m, quarter-mile, mile, top-speed or "
       "cruise=SPEED@RPM"},
      {{"--solve", "final-drive", "--for", "100", "--solve-range", "5:4"},
       "--solve-range: '5:4' is not LOW:HIGH, such as 3.2:4.8"},
      {{"--format", "csv", "--table", "solve"}, "--table solve: only with --solve"},
      {{"--vary", "speed=1,2"},
       "--vary: 'speed=1,2' is not final=, tyre= or rev-limit= and values"},
      {{"--vary", "final=3.9,,4.1"}, "--vary: an empty value in 'final=3.9,,4.1'"},
      {{"--vary", "final=3.9,x"}, "--vary: 'x' is not a value the field accepts"},
      {{"--vary", "tyre=big"},
       "--vary: 'big' is not a tyre size; the forms are 175/65x14, 175/65X14, 175/65R14, "
       "175/65-14, 175/65 R 14 or 33x12.50R15, and as sidewalls print them P215/75R15, "
       "LT265/75R16, 195/70R15C, 225/45ZR17, 205/55R16 91V, 31x10.50R15LT or 33x12.50-15"},
  };
  for (const auto& c : cases) {
    const Outcome run = Command(With({"--test1"}, c.args));
    EXPECT_EQ(run.status, kExitUsage) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "ratiokit-report: " + std::string(c.message) + "\n");
  }
}

// What only the whole session shows is told after the report, which stands unchanged.
TEST(CarOptions, TellWhatTheModelCannotTakeAfterTheReport) {
  const std::string report = Command({"--test1"}).out;
  const struct {
    Args args;
    const char* message;
  } cases[] = {
      {{"--performance"}, "--torque-curve: no engine curve; give --torque-curve or --power-curve"},
      {With(kCar, {"--mass", "1100", "--cda", "0.65", "--altitude", "12000", "--performance"}),
       "--altitude: the altitude must lie between -500 m and 11000 m"},
      {With(kCar, {"--launch-rpm", "7000", "--performance"}),
       "--launch-rpm: a launch at 7000 RPM is above the RPM limit (6500 RPM)"},
      {With(kCar, {"--grade", "90", "--performance"}),
       "--grade: the car cannot climb a grade of 90.0 %: it needs 7337 N to move off and 1st "
       "gives 6436 N"},
      {{"--torque-curve", "1000:110,6500:140", "--mass", "1100", "--cd", "0.3", "--solve",
        "final-drive", "--for", "100"},
       "--frontal-area: the drag coefficient needs a frontal area"},
  };
  for (const auto& c : cases) {
    const Outcome run = Command(With({"--test1"}, c.args));
    EXPECT_EQ(run.status, kExitRefused) << c.message;
    EXPECT_EQ(run.out, report) << c.message;
    EXPECT_EQ(run.err, "ratiokit-report: " + std::string(c.message) + "\n");
  }
  // The altitude in feet is within the standard atmosphere's layer.
  EXPECT_EQ(
      Command(With(With({"--test1", "--imperial"}, kCar), {"--altitude", "12000", "--performance"}))
          .status,
      kExitReport);
}

TEST(PerformanceOption, CarriesEveryFigureInJsonAsTheTextPrintsIt) {
  const Outcome text = Command(With(With({"--test1"}, kCar), {"--performance"}));
  const Outcome run = Command(With(With({"--test1"}, kCar), {"--performance", "--format", "json"}));
  ASSERT_EQ(run.status, kExitReport) << run.err;
  const json p = json::parse(run.out).at("performance");
  const std::string top = p.at("top_speed").at("speed").dump();
  EXPECT_NE(text.out.find("Top speed " + top + " Km/h, power-limited in 5th"), std::string::npos);
  EXPECT_EQ(p.at("top_speed").at("gear"), 5);
  EXPECT_EQ(p.at("top_speed").at("limited_by"), "power");
  ASSERT_EQ(p.at("shifts").size(), 4u);
  EXPECT_EQ(p.at("shifts")[0].at("from"), 1);
  EXPECT_EQ(p.at("shifts")[0].at("rpm"), 6500);
  const json& toSpeed = p.at("run").at("to_speed");
  ASSERT_EQ(toSpeed.size(), 4u);
  for (const json& figure : toSpeed) {
    const std::string line = "  0-" + figure.at("speed").dump() + " Km/h";
    EXPECT_NE(text.out.find(line), std::string::npos) << line;
    const std::string seconds = figure.at("seconds").dump();
    EXPECT_NE(text.out.find(seconds + " s"), std::string::npos) << seconds;
  }
  const json& distance = p.at("run").at("distance");
  EXPECT_EQ(distance[0].at("name"), "400 m");
  EXPECT_TRUE(p.at("run").at("in_gear").at("seconds").is_null());
  EXPECT_EQ(p.at("run").at("in_gear").at("gear"), 2);
  EXPECT_EQ(p.at("inputs").at("mass"), 1100);
  EXPECT_TRUE(p.at("inputs").at("cd").is_null());
  // A figure the car never reaches is null.
  const json weak =
      json::parse(Command({"--test1", "--torque-curve", "1000:60,6500:70", "--mass", "1400",
                           "--cda", "0.8", "--performance", "--format", "json"})
                      .out);
  EXPECT_TRUE(weak.at("performance").at("run").at("to_speed")[3].at("seconds").is_null());
}

TEST(PerformanceOption, WritesItsTablesAsCsv) {
  const Args car = With(With({"--test1"}, kCar), {"--format", "csv", "--table"});
  const auto table = [&](const char* name) {
    return testing::ReadCsv(Command(With(car, {name})).out);
  };
  const auto force = table("force");
  ASSERT_FALSE(force.empty());
  EXPECT_EQ(force[0], (std::vector<std::string>{"speed_unit", "speed", "gear", "force_unit",
                                                "force", "resistance"}));
  EXPECT_EQ(force.size(), 1 + 22 * 5u);  // the ladder's 22 speeds in each of the five gears
  EXPECT_EQ(force[1], (std::vector<std::string>{"km/h", "10", "1", "N", "6436", "165"}));
  const auto shifts = table("shifts");
  EXPECT_EQ(shifts.size(), 5u);
  EXPECT_EQ(shifts[1][0], "1");
  EXPECT_EQ(shifts[1][5], "1");
  const auto run = table("run");
  EXPECT_EQ(run.size(), 8u);
  EXPECT_EQ(run[2][0], "0-100 km/h");
  EXPECT_EQ(run[7][6], "2");
}

TEST(SolveOption, PrintsTheBestFinalDrivesTheSolverFinds) {
  Test1 test1;
  SolveInputs inputs = SolveInputsOf(test1.form, test1.car);
  const SolveTarget target = *ParseSolveTarget("100");
  const FinalDriveRange range{3000, 4500};
  const std::vector<std::string> lines =
      SolveLines(FinalDriveSolveTexts(SolveFinalDrive(inputs, target, range), target, true, 5));
  const Outcome run = Command(With(With({"--test1"}, kCar), {"--solve", "final-drive", "--for",
                                                             "100", "--solve-range", "3:4.5"}));
  EXPECT_EQ(run.status, kExitReport) << run.err;
  EXPECT_EQ(run.out, Command({"--test1"}).out + "\n" + Joined(lines));
  const json j = json::parse(
      Command(With(With({"--test1"}, kCar), {"--solve", "final-drive", "--for", "100",
                                             "--solve-range", "3:4.5", "--format", "json"}))
          .out);
  EXPECT_EQ(j.at("solve").at("next").size(), 4u);
  EXPECT_EQ(j.at("solve").at("best").at("final_drive").dump() + "    ",
            lines[3].substr(6, 5) + "    ");
}

TEST(VaryOption, SetsEachVariantsFiguresSideBySide) {
  const Outcome run = Command({"--test1", "--vary", "final=3.9,4.1", "--peak-power", "5500"});
  ASSERT_EQ(run.status, kExitReport) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  const auto row = [&](const std::string& name) {
    for (const std::string& line : lines)
      if (line.starts_with(name)) return line;
    return std::string();
  };
  // Each variant's figures are its own report's: the session with that final drive.
  const auto topAt = [](const char* final) {
    for (const std::string& line : Lines(Command({"--test1", "--final", final}).out))
      if (line.starts_with("  5 ")) return line.substr(line.size() - 3);
    return std::string();
  };
  const auto words = [](const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string word; in >> word;) found.push_back(word);
    return found;
  };
  EXPECT_EQ(words(row("Variants of the final drive")),
            (std::vector<std::string>{"Variants", "of", "the", "final", "drive", "3.9", "4.1"}));
  EXPECT_EQ(
      words(row("Top speed @ RPM limit")),
      (std::vector<std::string>{"Top", "speed", "@", "RPM", "limit", topAt("3.9"), topAt("4.1")}));
  EXPECT_EQ(row("0-100 Km/h"), "");  // no curve, no run
  const Outcome withCar =
      Command(With(With({"--test1"}, kCar), {"--vary", "tyre=175/65R14,185/60R15"}));
  EXPECT_NE(withCar.out.find("\n0-100 Km/h "), std::string::npos);
}

// Rising overall ratios keep the model from every run: the problem is told on stderr after
// the option that asked for the figures, never after --performance when that was not given.
TEST(CarOptions, AProblemOfTheModelNamesTheOptionThatAskedAndFails) {
  const Args rising = With({"--test1", "--gears", "1,2"}, kCar);
  const struct {
    Args more;
    std::vector<std::string> errors;
  } cases[] = {
      {{"--vary", "final=3,4"},
       {"ratiokit-report: --vary 3: the overall ratios must fall from each gear to the next, "
        "but 2nd's (6.000) is not below 1st's (3.000)",
        "ratiokit-report: --vary 4: the overall ratios must fall from each gear to the next, "
        "but 2nd's (8.000) is not below 1st's (4.000)"}},
      {{"--solve", "final-drive", "--for", "100"},
       {"ratiokit-report: --solve: the overall ratios must fall from each gear to the next, "
        "but 2nd's (7.300) is not below 1st's (3.650)"}},
      {{"--performance"},
       {"ratiokit-report: --performance: the overall ratios must fall from each gear to the "
        "next, but 2nd's (7.300) is not below 1st's (3.650)"}},
      // A variant Calculate refuses: each line of its warning after the value.
      {{"--vary", "final=0"},
       {"ratiokit-report: --vary 0: Please enter all data before pressing Calculate",
        "ratiokit-report: --vary 0: Final Gear Ratio must be more than 0."}},
  };
  for (const auto& c : cases) {
    const Outcome run = Command(With(rising, c.more));
    SCOPED_TRACE(c.more.front());
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_EQ(Lines(run.err), c.errors);
    // The report itself is still there.
    EXPECT_NE(run.out.find("Gear   Km/h per 1000 RPM"), std::string::npos);
  }
  // A variant with its figures is no error.
  const Outcome fine = Command(With(With({"--test1"}, kCar), {"--vary", "final=3.9,4.1"}));
  EXPECT_EQ(fine.status, kExitReport) << fine.err;
  EXPECT_EQ(fine.err, "");
}

// JSON and CSV spell the speed unit as their unit columns do, in the target too.
TEST(SolveOption, TheMachineFormatsSpellUnitsInLowerCase) {
  const struct {
    Args units;
    const char* target;
    const char* forText;
    const char* unit;
  } cases[] = {
      {{}, "100", "0-100 km/h", "s"},
      {{}, "top-speed", "top speed", "km/h"},
      {{"--imperial"}, "top-speed", "top speed", "mph"},
      {{"--imperial"}, "cruise=60@2500", "2500 RPM at 60 mph in top", "RPM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const Args args =
        With(With(With({"--test1"}, c.units), kCar),
             {"--solve", "final-drive", "--for", c.target, "--solve-range", "3.6:3.61"});
    const Outcome js = Command(With(args, {"--format", "json"}));
    ASSERT_EQ(js.status, kExitReport) << js.err;
    const json solve = json::parse(js.out).at("solve");
    EXPECT_EQ(solve.at("for"), c.forText);
    EXPECT_EQ(solve.at("unit"), c.unit);
    const std::vector<std::string> csv =
        Lines(Command(With(args, {"--format", "csv", "--table", "solve"})).out);
    ASSERT_GE(csv.size(), 2u);
    EXPECT_TRUE(csv[1].ends_with(std::string(",") + c.unit + "," + c.forText + "\r")) << csv[1];
  }
  // The text report keeps the window's captions.
  const Outcome text = Command(With(With({"--test1"}, kCar), {"--solve", "final-drive", "--for",
                                                              "100", "--solve-range", "3.6:3.61"}));
  EXPECT_NE(text.out.find("Best Final Drive for 0-100 Km/h"), std::string::npos);
}

TEST(ChartOption, WithPerformanceDrawsTheWheelForceChartOverTheRunChart) {
  const auto chart = [](const Args& args) {
    return Command(With(args, {"--chart-size", "640x400", "--chart", "-"}));
  };
  const Outcome car = chart(With(With({"--test1"}, kCar), {"--performance"}));
  ASSERT_EQ(car.status, kExitReport) << car.err;
  // Each of the two charts takes the chart size.
  EXPECT_NE(car.out.find("width=\"640\" height=\"800\""), std::string::npos)
      << car.out.substr(0, 300);
  for (const char* text : {">Wheel force (N)<", ">Time from rest (s)<", ">Distance (m)<"})
    EXPECT_NE(car.out.find(text), std::string::npos) << text;
  EXPECT_EQ(car.out.find(">Engine speed (RPM)<"), std::string::npos);

  // Without --performance the gear chart, as before; without a car the charts say so.
  const Outcome gears = chart(With({"--test1"}, kCar));
  EXPECT_NE(gears.out.find(">Engine speed (RPM)<"), std::string::npos);
  EXPECT_EQ(gears.out.find(">Wheel force (N)<"), std::string::npos);
  const Outcome none = chart({"--test1", "--performance"});
  EXPECT_EQ(none.status, kExitRefused);
  EXPECT_NE(none.out.find(std::string(">") + "Enter the engine&apos;s curve"), std::string::npos)
      << none.out.substr(0, 600);
}

TEST(SolveOption, SearchesTheUsersOwnGearSetsToo) {
  testing::TempFolder folder;
  testing::WriteWholeFile(folder / "sets.ini",
                          "[GearSet1]\r\nName=Close Ratio Box\r\nGear1=2.900\r\nGear2=1.900\r\n"
                          "Gear3=1.400\r\nGear4=1.100\r\nGear5=0.900\r\n");
  const Args args = With(With({"--gear-set-file", folder / "sets.ini", "--test1"}, kCar),
                         {"--solve", "gear-set", "--for", "100", "--solve-range", "3.6:3.65"});
  const Outcome run = Command(args);
  ASSERT_EQ(run.status, kExitReport) << run.err;
  EXPECT_NE(run.out.find("  Close Ratio Box "), std::string::npos);
}

TEST(CompareOption, WithPerformanceSetsTheRunsOfAAndBSideBySide) {
  testing::TempFolder folder;
  testing::WriteWholeFile(folder / "track.ini",
                          "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=4.100\r\nRevMax=7000\r\n"
                          "TyreSize=195/55x15\r\nGear1=3.285\r\nGear2=1.894\r\nGear3=1.275\r\n"
                          "Gear4=1.000\r\nGear5=0.783\r\n");
  const Args args =
      With(With({"--test1", "--compare", folder / "track.ini"}, kCar), {"--performance"});
  const Outcome run = Command(args);
  ASSERT_EQ(run.status, kExitReport) << run.err;
  const std::size_t table = run.out.find("\nPerformance compared with track\n");
  ASSERT_NE(table, std::string::npos) << run.out;
  EXPECT_LT(run.out.find("\nCar and Engine\n"), table);
  EXPECT_NE(run.out.find("\n0-100 Km/h, s ", table), std::string::npos);
}

}  // namespace
}  // namespace ratiokit

namespace ratiokit {
namespace {

const std::string kWithCar =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
    "TyreSize=175/65x14\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
    "Gear5=0.878\r\nGear6=\r\n\r\n[Engine]\r\nTorque=1000:110,2500:150,4500:165,6500:140\r\n"
    "\r\n[Car]\r\nMass=1100\r\nCdA=0.65\r\n";

TEST(SettingsOption, StartsTheCarFromItsSections) {
  testing::TempFolder folder;
  testing::WriteWholeFile(folder / "car.ini", kWithCar);
  const Outcome fromFile = Command({"--settings", folder / "car.ini", "--performance"});
  EXPECT_EQ(fromFile.status, kExitReport) << fromFile.err;
  EXPECT_EQ(fromFile.out, Command(With(With({"--test1"}, kCar), {"--performance"})).out);
  // An option after the start changes what the file gave.
  const Outcome heavier =
      Command({"--settings", folder / "car.ini", "--mass", "1400", "--performance"});
  EXPECT_NE(heavier.out.find("Mass                   1400 kg"), std::string::npos);

  // A value the model cannot take is left out, named with the file; no car figures then.
  testing::WriteWholeFile(folder / "bad.ini", kWithCar + "Efficiency=1.5\r\n");
  const Outcome bad = Command({"--settings", folder / "bad.ini", "--performance"});
  EXPECT_EQ(bad.status, kExitRefused);
  EXPECT_EQ(bad.out, Command({"--test1"}).out);
  EXPECT_EQ(bad.err, "ratiokit-report: Unable to load Efficiency from " + (folder / "bad.ini") +
                         ": the driveline efficiency must be above 0 and at most 1.\n");
}

TEST(CompareOption, RunsBOnItsOwnCarWhenItsSetupHasOne) {
  testing::TempFolder folder;
  const std::string heavy =
      kWithCar.substr(0, kWithCar.find("Mass=")) + "Mass=1500\r\nCdA=0.65\r\n";
  testing::WriteWholeFile(folder / "same.ini", kWithCar);
  testing::WriteWholeFile(folder / "heavy.ini", heavy);
  const auto row = [&](const std::string& b, const std::string& name) {
    const Outcome run =
        Command(With(With({"--test1", "--compare", folder / b}, kCar), {"--performance"}));
    for (const std::string& line : Lines(run.out))
      if (line.starts_with(name)) return line;
    return std::string();
  };
  // The same car and gears: no difference; a heavier B is slower to 100.
  EXPECT_NE(row("same.ini", "0-100 Km/h, s").find(" 0.0 %"), std::string::npos);
  EXPECT_NE(row("heavy.ini", "0-100 Km/h, s").find("+"), std::string::npos);
  EXPECT_EQ(row("heavy.ini", "0-100 Km/h, s").find(" 0.0 %"), std::string::npos);
}

}  // namespace
}  // namespace ratiokit

namespace ratiokit {
namespace {

// Each batch line carries its own car; a line that cannot run the model says so in its
// record and the others go on.
TEST(BatchOption, RunsTheCarOfEachLine) {
  testing::TempFolder folder;
  const std::string path = folder / "cars.txt";
  testing::WriteWholeFile(path,
                          "--test1 --torque-curve 1000:110,6500:140 --mass 1100 --cda 0.65 "
                          "--performance\n"
                          "--test1 --performance\n"
                          "--test1 --torque-curve 1000:110,6500:140 --mass 1500 --cda 0.65 "
                          "--performance\n");
  const Outcome run = Command({"--batch", path, "--format", "json"});
  EXPECT_EQ(run.status, kExitRefused);
  const std::vector<std::string> records = Lines(run.out);
  ASSERT_EQ(records.size(), 3u);
  const json light = json::parse(records[0]);
  const json none = json::parse(records[1]);
  const json heavy = json::parse(records[2]);
  EXPECT_EQ(light.at("status"), 0);
  EXPECT_FALSE(none.contains("performance"));
  EXPECT_EQ(none.at("status"), 1);
  EXPECT_LT(light.at("performance").at("run").at("to_speed")[1].at("seconds").get<double>(),
            heavy.at("performance").at("run").at("to_speed")[1].at("seconds").get<double>());
}

}  // namespace
}  // namespace ratiokit
