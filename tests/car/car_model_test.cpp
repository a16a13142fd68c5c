#include <cmath>

#include <gtest/gtest.h>

#include "car/force_roots.h"
#include "tests/car/car_fixture.h"

namespace ratiokit {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(CarModel, WheelForceIsTorqueTimesRatioAndEfficiencyOverTheRadius) {
  const CarInputs inputs = Car({{CarInput::TorqueCurve, "1000:100,3000:200,6000:150"},
                                {CarInput::Mass, "1000"},
                                {CarInput::CdA, "0.6"},
                                {CarInput::Efficiency, "0.85"}});
  const Gearing gearing = Test1Gearing();
  const CarModel model = ModelOf(gearing, inputs);
  const EngineCurve& curve = *inputs.curve;
  for (int gear = 0; gear < model.GearCount(); ++gear) {
    const double ratio = gearing.overallRatios[static_cast<std::size_t>(gear)];
    const double radius = gearing.circumference / (2 * kPi);
    for (const double rpm : {1000.0, 1800.0, 3000.0, 4321.0, 6000.0}) {
      if (gear == 0 && rpm < model.Parameters().launchRpm) continue;
      const double v = rpm * gearing.circumference / (60 * ratio);
      EXPECT_NEAR(model.Rpm(gear, v), rpm, 1e-9);
      EXPECT_NEAR(model.WheelForce(gear, v), curve.TorqueAt(rpm) * ratio * 0.85 / radius,
                  1e-9 * model.WheelForce(gear, v))
          << Ordinal(gear + 1) << " at " << rpm;
    }
    // No drive above the curve's end, nor below its first RPM but in 1st.
    EXPECT_EQ(model.WheelForce(gear, model.SpeedAt(gear, 6000) * 1.001), 0);
    if (gear > 0) {
      EXPECT_EQ(model.WheelForce(gear, model.SpeedAt(gear, 999)), 0);
    }
  }
  // The clutch slips below the launch RPM and passes the torque at the launch RPM.
  const double launch = model.Parameters().launchRpm;
  EXPECT_EQ(launch, 3000);
  const double slipping = curve.TorqueAt(launch) * gearing.overallRatios[0] * 0.85 /
                          (gearing.circumference / (2 * kPi));
  for (const double v : {0.0, 1.0, model.SpeedAt(0, launch) * 0.99})
    EXPECT_NEAR(model.WheelForce(0, v), slipping, 1e-9 * slipping);
}

TEST(CarModel, ResistanceIsDragRollingAndTheGrade) {
  const CarInputs inputs = Car({{CarInput::TorqueCurve, "1000:100,6000:150"},
                                {CarInput::Mass, "1200"},
                                {CarInput::Cd, "0.3"},
                                {CarInput::FrontalArea, "2.2"},
                                {CarInput::Crr, "0.012"},
                                {CarInput::Grade, "8"}});
  const CarModel model = ModelOf(Test1Gearing(), inputs);
  const double angle = std::atan(0.08);
  const double weight = 1200 * 9.80665;
  for (const double v : {0.0, 10.0, 30.0, 55.5}) {
    const double expected = 0.5 * 1.225 * 0.3 * 2.2 * v * v + 0.012 * weight * std::cos(angle) +
                            weight * std::sin(angle);
    EXPECT_NEAR(model.Resistance(v), expected, 1e-9 * expected) << v;
  }
}

TEST(CarModel, MassFactorFollowsTheOverallRatioUnlessFixed) {
  const Gearing gearing = Test1Gearing();
  const CarModel model = ModelOf(gearing, TypicalCar());
  for (int gear = 0; gear < model.GearCount(); ++gear) {
    const double ratio = gearing.overallRatios[static_cast<std::size_t>(gear)];
    EXPECT_DOUBLE_EQ(model.MassFactor(gear), 1.04 + 0.0025 * ratio * ratio);
  }
  CarInputs fixed = TypicalCar();
  fixed.massFactor = 1.1;
  EXPECT_EQ(ModelOf(gearing, fixed).MassFactor(0), 1.1);
}

TEST(CarModel, TractionCapsTheWheelForce) {
  CarInputs inputs = TypicalCar();
  ASSERT_EQ(SetCarInput(inputs, CarInput::Traction, "0.6:1.0", true), "");
  const CarModel free = ModelOf(Test1Gearing(), TypicalCar());
  const CarModel limited = ModelOf(Test1Gearing(), inputs);
  const double cap = 0.6 * 1.0 * 1100 * 9.80665;
  EXPECT_DOUBLE_EQ(limited.TractionLimit(), cap);
  for (int gear = 0; gear < free.GearCount(); ++gear) {
    for (double v = 0; v < free.HighestSpeed(gear); v += 0.37) {
      const double unlimited = free.WheelForce(gear, v);
      EXPECT_NEAR(limited.WheelForce(gear, v), unlimited < cap ? unlimited : cap, 1e-9 * cap)
          << Ordinal(gear + 1) << " at " << v;
    }
  }
}

// The crossing found in closed form against a fine scan of both gears' forces.
TEST(ShiftPoints, AreWhereTheNextGearFirstPullsHarder) {
  const struct {
    const char* curve;
    const char* kind;
    const char* traction;  // none when empty
  } engines[] = {
      {"2000:100,5000:200,7000:120", "torque", ""},
      {"1500:60,4000:120,6000:150,6500:100", "torque", ""},
      {"1000:20,5500:110,7000:80", "power", ""},
      // Grip that holds 1st and then 2nd to the same force: equal is not pulling harder.
      {"1000:250,2500:350,4500:380,6500:320", "torque", "0.55:1.0"},
      {"1000:110,2500:150,4500:165,6500:140", "torque", "0.3:1.0"},
      {"1000:40,5500:150,7000:120", "power", "0.4:1.0"},
  };
  Gearing gearing = Test1Gearing();
  gearing.rpmLimit = 7000;
  for (const auto& engine : engines) {
    const CarInput input =
        std::string(engine.kind) == "torque" ? CarInput::TorqueCurve : CarInput::PowerCurve;
    CarInputs car = Car({{input, engine.curve}, {CarInput::Mass, "1000"}, {CarInput::CdA, "0.6"}});
    if (*engine.traction) {
      ASSERT_EQ(SetCarInput(car, CarInput::Traction, engine.traction, true), "");
    }
    const CarModel model = ModelOf(gearing, car);
    for (const ShiftPoint& shift : FindShiftPoints(model)) {
      const int g = shift.from;
      double scanned = model.HighestSpeed(g);
      for (double v = 0; v <= model.HighestSpeed(g); v += 1e-4) {
        if (model.WheelForce(g + 1, v) > model.WheelForce(g, v)) {
          scanned = v;
          break;
        }
      }
      EXPECT_NEAR(shift.speed, scanned, 2e-4) << engine.curve << ", " << Ordinal(g + 1);
      EXPECT_EQ(shift.atTop, shift.speed == model.HighestSpeed(g));
      EXPECT_NEAR(shift.rpm, model.Rpm(g, shift.speed), 1e-9);
    }
  }
}

TEST(ShiftPoints, CanBeAtTheRpmLimit) {
  CarInputs inputs = Car({{CarInput::TorqueCurve, "2000:100,5000:200,7000:120"},
                          {CarInput::Mass, "1000"},
                          {CarInput::CdA, "0.6"}});
  Gearing gearing = Test1Gearing();
  const std::vector<ShiftPoint> best = FindShiftPoints(ModelOf(gearing, inputs));
  inputs.shiftAtLimit = true;
  const CarModel model = ModelOf(gearing, inputs);
  const std::vector<ShiftPoint> atLimit = FindShiftPoints(model);
  ASSERT_EQ(atLimit.size(), 4u);
  bool earlier = false;
  for (std::size_t i = 0; i < atLimit.size(); ++i) {
    EXPECT_TRUE(atLimit[i].atTop);
    EXPECT_EQ(atLimit[i].rpm, 6500);
    EXPECT_EQ(atLimit[i].speed, model.HighestSpeed(static_cast<int>(i)));
    earlier = earlier || best[i].speed < atLimit[i].speed;
  }
  EXPECT_TRUE(earlier) << "this engine is best changed before the limit";
}

// For constant power P against drag and rolling resistance the top speed solves
// P = (1/2 rho CdA v^2 + Crr m g) v.
TEST(TopSpeed, OfConstantPowerSolvesThePowerBalance) {
  const struct {
    const char* power;
    double kw;
    const char* cdA;
    const char* crr;
  } cases[] = {{"10:80,100000:80", 80, "0.65", "0.015"},
               {"10:150,100000:150", 150, "0.7", "0.01"},
               {"10:40,100000:40", 40, "0.5", "0"}};
  for (const auto& c : cases) {
    CarInputs inputs = Car({{CarInput::PowerCurve, c.power},
                            {CarInput::Mass, "1200"},
                            {CarInput::CdA, c.cdA},
                            {CarInput::Crr, c.crr},
                            {CarInput::Efficiency, "1"}});
    const CarModel model = ModelOf(OneGear(), inputs);
    const std::optional<TopSpeed> top = FindTopSpeed(model);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->rpmLimited);
    const long double drag = 0.5L * 1.225L * std::stold(c.cdA);
    const long double rolling = std::stold(c.crr) * 1200 * 9.80665L;
    const long double power = c.kw * 1000.0L;
    long double v = 50;
    for (int i = 0; i < 100; ++i)
      v -= ((drag * v * v + rolling) * v - power) / (3 * drag * v * v + rolling);
    EXPECT_NEAR(top->speed, static_cast<double>(v), 1e-9 * static_cast<double>(v)) << c.power;
  }
}

TEST(TopSpeed, IsRpmLimitedWhereTheTopGearStillPulls) {
  CarInputs strong = TypicalCar();
  ASSERT_EQ(SetCarInput(strong, CarInput::TorqueCurve, "1000:300,6500:400", true), "");
  const CarModel model = ModelOf(Test1Gearing(), strong);
  const std::optional<TopSpeed> top = FindTopSpeed(model);
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->rpmLimited);
  EXPECT_EQ(top->gear, 4);
  EXPECT_EQ(top->speed, model.HighestSpeed(4));
  const std::optional<TopSpeed> typical = FindTopSpeed(ModelOf(Test1Gearing(), TypicalCar()));
  ASSERT_TRUE(typical);
  EXPECT_FALSE(typical->rpmLimited);
  EXPECT_NEAR(ModelOf(Test1Gearing(), TypicalCar()).NetForce(typical->gear, typical->speed), 0,
              1e-6);
}

TEST(ForceRoots, FindWhereConcaveNetForcesVanish) {
  const CarModel model = ModelOf(OneGear(), TypicalCar());
  // A power piece: 200 kW against 2000 N of rolling resistance and drag.
  const ForcePiece power{1, 100, 200000, 0, 0};
  const std::optional<double> highest = HighestNotNegative(model, power, 1, 100);
  ASSERT_TRUE(highest);
  EXPECT_NEAR(NetForceOf(model, power, *highest), 0, 1e-6);
  EXPECT_GT(NetForceOf(model, power, *highest * 0.999), 0);
  // A torque piece that is negative at both ends and positive between them.
  const ForcePiece hump{0, 1000, 0, -3000, 300};
  const std::optional<double> top = HighestNotNegative(model, hump, 0, 1000);
  ASSERT_TRUE(top);
  EXPECT_NEAR(NetForceOf(model, hump, *top), 0, 1e-6);
  EXPECT_LT(NetForceOf(model, hump, 0), 0);
  EXPECT_LT(NetForceOf(model, hump, 1000), 0);
  EXPECT_FALSE(HighestNotNegative(model, {0, 100, 0, 100, 0}, 0, 100));
  const std::optional<double> first = FirstNotPositive(model, power, 1, 100);
  ASSERT_TRUE(first);
  EXPECT_GT(NetForceOf(model, power, *first), 0);
  EXPECT_LE(NetForceOf(model, power, std::nextafter(*first, 200.0)), 0);
}

}  // namespace
}  // namespace ratiokit
