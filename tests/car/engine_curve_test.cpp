#include <gtest/gtest.h>

#include "car/car_inputs.h"
#include "car/engine_curve.h"

namespace ratiokit {
namespace {

TEST(ReadCurve, TakesTheInlineFormAndCsvFiles) {
  const struct {
    const char* text;
    std::vector<CurvePoint> points;
  } cases[] = {
      {"1000:110,2500:150,4500:165", {{1000, 110}, {2500, 150}, {4500, 165}}},
      {" 1000 : 110 , 6500:140.5 ", {{1000, 110}, {6500, 140.5}}},
      {"rpm,torque\r\n1000,110\r\n6500,140\r\n", {{1000, 110}, {6500, 140}}},
      {"1000;110\n\n6500;140\n", {{1000, 110}, {6500, 140}}},
      {"1000\t110\n6500\t140", {{1000, 110}, {6500, 140}}},
  };
  for (const auto& c : cases) {
    const CurveReading reading = ReadCurve(c.text, CurveKind::Torque, 1);
    ASSERT_TRUE(reading.curve) << c.text << ": " << reading.error;
    ASSERT_EQ(reading.curve->points.size(), c.points.size()) << c.text;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(reading.curve->points[i].rpm, c.points[i].rpm) << c.text;
      EXPECT_EQ(reading.curve->points[i].value, c.points[i].value) << c.text;
    }
  }
}

TEST(ReadCurve, RefusesWhatIsNoCurve) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1000:110", "a curve needs at least two points, this one has 1"},
      {"", "a curve needs at least two points, this one has 0"},
      {"rpm,torque\n1000,110\n", "a curve needs at least two points, this one has 1"},
      {"1000:110,1000:120", "the RPMs must increase, but 1000 follows 1000"},
      {"2500:110,1000:120", "the RPMs must increase, but 1000 follows 2500"},
      {"1000:110,2500:-1", "a negative torque at 2500 RPM"},
      {"0:110,2500:150", "an RPM of 0; RPMs start above 0"},
      {"1000:110,2500", "'2500' is not an RPM and a torque"},
      {"1000:110,2500:1e3", "'2500:1e3' is not an RPM and a torque"},
      // A file's line is named by its number and quoted as it stands.
      {"1000,110\n2500,x\n", "line 2, '2500,x', is not an RPM and a torque"},
      {"rpm;torque\r\n\r\n1000;110,5\r\n2500;150\r\n",
       "line 3, '1000;110,5', is not an RPM and a torque: the decimal mark is a full stop"},
      {"1000\t110\n2500\t150,25\n",
       "line 2, '2500\t150,25', is not an RPM and a torque: the decimal mark is a full stop"},
      {"rpm,torque,power\n1000,110,11.5\n",
       "line 2, '1000,110,11.5', is not an RPM and a torque: 3 columns, where two are read"},
      {"\"1000\",\"110\"\n\"2500\",\"150\"\n",
       "line 2, '\"2500\",\"150\"', is not an RPM and a torque: quotes are not read"},
  };
  for (const auto& c : cases) {
    const CurveReading reading = ReadCurve(c.text, CurveKind::Torque, 1);
    EXPECT_FALSE(reading.curve) << c.text;
    EXPECT_EQ(reading.error, c.error) << c.text;
  }
  EXPECT_EQ(ReadCurve("1000:10,2000:-3", CurveKind::Power, 1).error,
            "a negative power at 2000 RPM");
}

TEST(EngineCurve, IsLinearBetweenItsPoints) {
  const EngineCurve curve = *ReadCurve("1000:100,3000:200,5000:150", CurveKind::Torque, 1).curve;
  EXPECT_EQ(curve.TorqueAt(1000), 100);
  EXPECT_EQ(curve.TorqueAt(2000), 150);
  EXPECT_EQ(curve.TorqueAt(3000), 200);
  EXPECT_EQ(curve.TorqueAt(4500), 162.5);
  EXPECT_EQ(curve.TorqueAt(5000), 150);
  EXPECT_NEAR(curve.PowerAt(3000), 200 * 2 * 3.141592653589793 * 3000 / 60, 1e-9);
  // A power curve is linear in power; its torque is power over the angular speed.
  const EngineCurve power = *ReadCurve("1000:10,3000:50", CurveKind::Power, 1).curve;
  EXPECT_NEAR(power.PowerAt(2000), 30000, 1e-9);
  EXPECT_NEAR(power.TorqueAt(2000), 30000 / (2 * 3.141592653589793 * 2000 / 60), 1e-9);
}

TEST(EngineCurve, PeaksWithinTheRpmRangeItIsUsedIn) {
  const EngineCurve curve =
      *ReadCurve("1000:110,2500:150,4500:165,6500:140", CurveKind::Torque, 1).curve;
  EXPECT_EQ(curve.PeakTorqueRpm(6500), 4500);
  EXPECT_EQ(curve.PeakTorqueRpm(4000), 4000);  // still climbing at the limit
  EXPECT_EQ(curve.PeakTorqueRpm(2500), 2500);
  // A flat top: the lowest RPM of it.
  const EngineCurve flat = *ReadCurve("1000:100,2000:180,5000:180", CurveKind::Torque, 1).curve;
  EXPECT_EQ(flat.PeakTorqueRpm(5000), 2000);
  // Power from a torque curve peaks where torque times RPM does: between points here.
  const EngineCurve falling = *ReadCurve("1000:200,7000:0", CurveKind::Torque, 1).curve;
  EXPECT_NEAR(falling.PeakPowerRpm(7000), 3500, 7000.0 / 100);
}

TEST(CarNumbers, AreReadWhateverTheLocaleWithoutExponents) {
  EXPECT_EQ(ReadCarNumber("1100"), 1100);
  EXPECT_EQ(ReadCarNumber(" -2.5 "), -2.5);
  EXPECT_EQ(ReadCarNumber("+.5"), 0.5);
  EXPECT_EQ(ReadCarNumber("7."), 7);
  for (const char* bad : {"", "-", ".", "1e3", "inf", "nan", "0x10", "1,5", "1.2.3", "12 3"})
    EXPECT_FALSE(ReadCarNumber(bad)) << bad;
  // Shortest text that reads back as the same double.
  for (const double value : {0.65, 1200.20541102, 1.0 / 3, 1e-7, 123456789.125}) {
    EXPECT_EQ(ReadCarNumber(CarNumberText(value)), value);
    EXPECT_EQ(CarNumberText(value).find('e'), std::string::npos);
  }
  EXPECT_EQ(CarNumberText(0.65), "0.65");
  EXPECT_EQ(CarNumberText(-0.0), "0");
}

}  // namespace
}  // namespace ratiokit
