#include <cmath>

#include <gtest/gtest.h>

#include "car/performance_texts.h"
#include "tests/car/car_fixture.h"

namespace ratiokit {
namespace {

constexpr double kPi = 3.141592653589793;

RunTargets Speeds(std::initializer_list<double> kmh) {
  RunTargets targets;
  for (const double s : kmh) targets.speeds.push_back(s / 3.6);
  return targets;
}

RunResult RunOf(const CarModel& model, const RunTargets& targets, RunOptions options = {}) {
  return RunFromRest(model, FindShiftPoints(model), targets, options);
}

// Constant wheel force F without resistance reaches v in m v / F, having covered m v^2 / 2F.
TEST(Run, UnderConstantForceWithoutResistance) {
  const CarModel model =
      ModelOf(OneGear(4, 2), Frictionless(CarInput::TorqueCurve, "100:250,100000:250"));
  const double force = 250 * 4 * 2 * kPi / 2;
  ASSERT_DOUBLE_EQ(model.WheelForce(0, 10), force);
  RunTargets targets = Speeds({60, 100, 150, 200});
  targets.distances = {400};
  const RunResult run = RunOf(model, targets);
  for (std::size_t i = 0; i < targets.speeds.size(); ++i) {
    const double v = targets.speeds[i];
    ASSERT_TRUE(run.speeds[i]);
    EXPECT_NEAR(run.speeds[i]->seconds, 1000 * v / force, 1e-9) << v;
    EXPECT_NEAR(run.speeds[i]->distance, 1000 * v * v / (2 * force), 1e-8) << v;
  }
  ASSERT_TRUE(run.distances[0]);
  EXPECT_NEAR(run.distances[0]->seconds, std::sqrt(2 * 400 * 1000 / force), 1e-9);
  EXPECT_NEAR(run.distances[0]->speed, std::sqrt(2 * 400 * force / 1000), 1e-9);
}

// Constant power P without resistance reaches v in m v^2 / 2P. From rest that would take
// an infinite force, so the clutch slips up to the launch speed vL at the force P / vL:
// m vL^2 / P to get there, m (v^2 + vL^2) / 2P in all.
TEST(Run, UnderConstantPowerWithoutResistance) {
  const CarModel model =
      ModelOf(OneGear(4, 2), Frictionless(CarInput::PowerCurve, "500:90,100000:90"));
  const double power = 90000;
  const double launch = model.SpeedAt(0, 500);
  const RunTargets targets = Speeds({60, 100, 150, 200});
  const RunResult run = RunOf(model, targets);
  for (std::size_t i = 0; i < targets.speeds.size(); ++i) {
    const double v = targets.speeds[i];
    ASSERT_TRUE(run.speeds[i]);
    EXPECT_NEAR(run.speeds[i]->seconds, 1000 * (v * v + launch * launch) / (2 * power), 1e-9) << v;
  }
}

// With a fixed mass factor the kinetic energy at the end, factor included, is the work of
// the net force along the run: through the changes, too, where only the resistance acts.
TEST(Run, KineticEnergyIsTheWorkOfTheNetForce) {
  for (const char* grade : {"0", "4"}) {
    CarInputs inputs = TypicalCar();
    ASSERT_EQ(SetCarInput(inputs, CarInput::MassFactor, "1.12", true), "");
    ASSERT_EQ(SetCarInput(inputs, CarInput::Grade, grade, true), "");
    inputs.shiftTime = 0.5;
    const CarModel model = ModelOf(Test1Gearing(), inputs);
    RunOptions options;
    options.step = 0.05;
    options.trace = true;
    const RunResult run = RunOf(model, Speeds({100}), options);
    ASSERT_TRUE(run.speeds[0]);
    double work = 0;
    for (std::size_t i = 1; i < run.trace.size(); ++i) {
      const RunSample& a = run.trace[i - 1];
      const RunSample& b = run.trace[i];
      const auto net = [&](const RunSample& s) {
        return b.shifting ? -model.Resistance(s.speed) : model.NetForce(b.gear, s.speed);
      };
      work += (net(a) + net(b)) / 2 * (b.distance - a.distance);
    }
    const double v = run.trace.back().speed;
    EXPECT_GE(v, 100 / 3.6);
    const double energy = 0.5 * 1.12 * 1100 * v * v;
    EXPECT_NEAR(work, energy, 1e-3 * energy) << "grade " << grade;
  }
}

// The cars below, each at the default step and at half of it, print the same.
TEST(Run, HalvingTheStepChangesNoPrintedFigure) {
  struct Case {
    const char* name;
    Gearing gearing;
    CarInputs inputs;
  };
  CarInputs peaky = Car({{CarInput::TorqueCurve, "2000:100,5000:200,7000:120"},
                         {CarInput::Mass, "950"},
                         {CarInput::Cd, "0.34"},
                         {CarInput::FrontalArea, "1.9"},
                         {CarInput::Traction, "0.6:1.05"}});
  CarInputs power = Car({{CarInput::PowerCurve, "1000:20,5500:110,7000:95"},
                         {CarInput::Mass, "1300"},
                         {CarInput::CdA, "0.7"},
                         {CarInput::Grade, "3"},
                         {CarInput::Altitude, "1500"}});
  CarInputs weak = Car({{CarInput::TorqueCurve, "1000:60,4000:75,6500:60"},
                        {CarInput::Mass, "1400"},
                        {CarInput::CdA, "0.8"},
                        {CarInput::ShiftAtLimit, "1"}});
  Gearing high = Test1Gearing();
  high.rpmLimit = 7000;
  const Case cases[] = {{"typical", Test1Gearing(), TypicalCar()},
                        {"typical, imperial", Test1Gearing(false), TypicalCar()},
                        {"peaky with traction", high, peaky},
                        {"power curve uphill", high, power},
                        {"tops out in 4th", Test1Gearing(), weak}};
  std::vector<std::int64_t> speeds;
  for (int s = 10; s <= 220; s += 10) speeds.push_back(s);
  for (const Case& c : cases) {
    RunOptions half;
    half.step = kDefaultRunStep / 2;
    const std::vector<std::string> a =
        PerformanceLines(MakePerformanceTexts(PerformanceOf(c.gearing, c.inputs), speeds));
    const std::vector<std::string> b =
        PerformanceLines(MakePerformanceTexts(PerformanceOf(c.gearing, c.inputs, half), speeds));
    EXPECT_EQ(a, b) << c.name;
  }
}

TEST(Run, ReachesNoSpeedBeyondItsTopSpeed) {
  const Performance perf = PerformanceOf(Test1Gearing(), TypicalCar());
  const double top = perf.topSpeed.speed * 3.6;
  ASSERT_GT(top, 200);
  ASSERT_LT(top, 210);
  RunTargets targets = Speeds({200, top - 0.5, top + 0.1});
  targets.distances = {5000};
  const RunResult run = RunOf(perf.model, targets);
  EXPECT_TRUE(run.speeds[0]);
  EXPECT_TRUE(run.speeds[1]);
  EXPECT_FALSE(run.speeds[2]);
  EXPECT_EQ(run.end, RunEnd::Balanced);
  EXPECT_NEAR(run.endSpeed * 3.6, top, 1e-6);
  ASSERT_TRUE(run.distances[0]);
  EXPECT_LT(run.distances[0]->speed * 3.6, top);
  EXPECT_GT(run.distances[0]->speed * 3.6, top - 1);
}

TEST(Run, HoldsTheRpmLimitInTopGear) {
  CarInputs strong = TypicalCar();
  ASSERT_EQ(SetCarInput(strong, CarInput::TorqueCurve, "1000:300,6500:400", true), "");
  const Performance perf = PerformanceOf(Test1Gearing(), strong);
  RunTargets targets = Speeds({240});
  targets.distances = {3000, 4000};
  const RunResult run = RunOf(perf.model, targets);
  EXPECT_FALSE(run.speeds[0]);
  EXPECT_EQ(run.end, RunEnd::Limiter);
  const double limit = perf.model.HighestSpeed(4);
  ASSERT_TRUE(run.distances[0] && run.distances[1]);
  EXPECT_EQ(run.distances[1]->speed, limit);
  EXPECT_NEAR(run.distances[1]->seconds - run.distances[0]->seconds, 1000 / limit, 1e-9);
}

TEST(Run, InGearFigureStaysInTheGearOfItsFirstSpeed) {
  const Performance perf = PerformanceOf(Test1Gearing(), TypicalCar());
  ASSERT_TRUE(perf.run.inGear);
  // 80 km/h is reached in 2nd, which cannot reach 120 below the RPM limit.
  EXPECT_EQ(perf.run.inGear->gear, 1);
  EXPECT_FALSE(perf.run.inGear->seconds);
  RunTargets targets;
  targets.inGear = {60 / 3.6, 90 / 3.6};
  const RunResult run = RunOf(perf.model, targets);
  ASSERT_TRUE(run.inGear && run.inGear->seconds);
  EXPECT_EQ(run.inGear->gear, 1);
  // Against a run of 2nd alone, from 60 on.
  RunTargets alone = Speeds({90});
  Gearing second = Test1Gearing();
  second.overallRatios = {second.overallRatios[1]};
  CarInputs inputs = TypicalCar();
  inputs.launchRpm = perf.model.Rpm(1, 60 / 3.6);
  const CarModel model = ModelOf(second, inputs);
  RunTargets from60 = Speeds({60, 90});
  const RunResult whole = RunOf(model, from60);
  ASSERT_TRUE(whole.speeds[0] && whole.speeds[1]);
  EXPECT_NEAR(*run.inGear->seconds, whole.speeds[1]->seconds - whole.speeds[0]->seconds, 1e-6);
}

// F. L. Mannering, S. S. Washburn and W. P. Kilareski, Principles of Highway Engineering and
// Traffic Analysis, 4th edition (Wiley, 2008), chapter 2 (Road Vehicle Performance), problem
// 2.31, with the figures of its worked solution in the Solutions Manual to the 4th edition: a
// 2000-lb car with CD = 0.35 and Af = 20 ft2 at rho = 0.002045 slugs/ft3 holding 70 mi/h on a
// 5 % grade meets 75.44 lb of aerodynamic resistance (eq. 2.3), 33.97 lb of rolling resistance
// (frl = 0.01 (1 + V / 147), V in ft/s, eqs. 2.5 and 2.6) and 100 lb of grade resistance (W G,
// eq. 2.9): 209.41 lb of tractive effort in all. The book takes the grade for the angle's sine
// (small angles); the model's grade is the rise per run, so it is given as G / sqrt(1 - G^2). A
// constant tractive effort checks the resistances and the top-speed search, not the run from a
// torque curve.
TEST(Run, AgreesWithATextbooksTopSpeedOnAGrade) {
  const double lbf = 0.45359237 * 9.80665;
  const double fps = 70 * 5280.0 / 3600;
  const double frl = 0.01 * (1 + fps / 147);
  const double g = 0.05;
  CarParameters p;
  p.curve = *ReadCurve("100:100,100000:100", CurveKind::Torque, 1).curve;
  p.mass = 2000 * 0.45359237;
  p.cdA = 0.35 * 20 * 0.3048 * 0.3048;
  p.crr = frl;
  p.efficiency = 1;
  p.airDensity = 0.002045 * 14.59390294 / (0.3048 * 0.3048 * 0.3048);  // slugs/ft3 to kg/m3
  p.launchRpm = 100;
  // 100 N m times the ratio over the radius makes 209.41 lbf at the wheels.
  const double circumference = 2;
  const double ratio = 209.41 * lbf * circumference / (2 * 3.141592653589793 * 100);
  const Gearing gearing{{ratio}, circumference, 100000, false};

  p.grade = 0;
  const CarModel level(gearing, p);
  const double v = 70 * 0.44704;
  const double drag = level.DragFactor() * v * v / lbf;
  const double rolling = level.StaticResistance() / lbf;
  EXPECT_NEAR(drag, 75.44, 0.005);
  EXPECT_NEAR(rolling, 33.97, 0.005);

  p.grade = 100 * g / std::sqrt(1 - g * g);
  const CarModel climbing(gearing, p);
  // The model rolls on the weight's share normal to the road, W cos(angle), where the book
  // takes W: 0.04 lb less, which the top speed shows as 70.02 mi/h.
  const double cosine = std::sqrt(1 - g * g);
  EXPECT_NEAR(climbing.StaticResistance() / lbf, 33.97 * cosine + 100, 0.005);
  const std::optional<TopSpeed> top = FindTopSpeed(climbing);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->speed / 0.44704, 70, 0.05);
}

}  // namespace
}  // namespace ratiokit
