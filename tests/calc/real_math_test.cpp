#include "calc/real_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace ratiokit {
namespace {

TEST(PowerOfTen, IsTheDoubleNearestEachPowerAndNothingBeyondTheTable) {
  for (int k = kMinPowerOfTen; k <= kMaxPowerOfTen; ++k) {
    // strtod reads decimal text correctly rounded wherever it follows IEEE 754.
    const std::string text = "1e" + std::to_string(k);
    EXPECT_EQ(PowerOfTen(k), std::strtod(text.c_str(), nullptr)) << text;
  }
  EXPECT_EQ(PowerOfTen(kMinPowerOfTen - 1), 0.0);
  EXPECT_EQ(PowerOfTen(kMaxPowerOfTen + 1), std::numeric_limits<double>::infinity());
}

TEST(DecimalExponent, CountsTheNearestDoubleOfAPowerAsThatPower) {
  for (int k = kMinPowerOfTen; k <= kMaxPowerOfTen; ++k) {
    const double power = PowerOfTen(k);
    EXPECT_EQ(DecimalExponent(power), k) << k;
    EXPECT_EQ(DecimalExponent(std::nextafter(power, HUGE_VAL)), k) << k;
    if (k > kMinPowerOfTen) {
      EXPECT_EQ(DecimalExponent(std::nextafter(power, 0.0)), k - 1) << k;
    }
  }
  EXPECT_EQ(DecimalExponent(std::numeric_limits<double>::max()), kMaxPowerOfTen);
  EXPECT_EQ(DecimalExponent(1), 0);
  EXPECT_EQ(DecimalExponent(9.999), 0);
  EXPECT_EQ(DecimalExponent(0.05), -2);
}

TEST(DecimalExponent, AgreesWithTheFloorOfTheLogarithmAwayFromThePowers) {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> exponent(-307.5, 307.5);
  for (int i = 0; i < 100000; ++i) {
    const double x = std::pow(10.0, exponent(random));
    // Within a millionth of a power the logarithm's last bits may round it either way.
    const double nearest = PowerOfTen(static_cast<int>(std::lround(std::log10(x))));
    if (std::fabs(x / nearest - 1) < 1e-6) continue;
    EXPECT_EQ(DecimalExponent(x), static_cast<int>(std::floor(std::log10(x)))) << x;
  }
}

TEST(Hypotenuse, ExactWhereTheAnswerIsAndNearTheLibrarysElsewhere) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    double x, y, length;
  } cases[] = {
      {3, 4, 5},
      {-5, 12, 13},
      {20, -21, 29},
      {0, 0, 0},
      {0, -7.25, 7.25},
      {1e300, 0, 1e300},
      // Squares that would overflow or vanish without the scaling.
      {3e300, 4e300, 5e300},
      {3e-300, 4e-300, 5e-300},
      {3 * tiny, 4 * tiny, 5 * tiny},
      {inf, 1, inf},
      {1, -inf, inf},
  };
  for (const auto& c : cases) EXPECT_EQ(Hypotenuse(c.x, c.y), c.length) << c.x << ", " << c.y;
  EXPECT_TRUE(std::isnan(Hypotenuse(nan, 1)));

  // The C library's hypot is within an ulp of the true length, and so is this.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-4000, 4000);
  for (int i = 0; i < 200000; ++i) {
    const double x = coordinate(random);
    const double y = coordinate(random);
    const double library = std::hypot(x, y);
    const double length = Hypotenuse(x, y);
    EXPECT_LE(std::fabs(length - library), library - std::nextafter(library, 0.0))
        << x << ", " << y;
  }
}

TEST(SixteenthTurn, IsWhatGlibcsCosineAndSineGaveAndNearEveryLibrarys) {
  for (int i = 0; i < kSixteenthTurns; ++i) {
    const double angle = 2 * std::numbers::pi * i / kSixteenthTurns;
    const CosSin table = SixteenthTurn(i);
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
#ifdef __GLIBC__
    EXPECT_EQ(table.cos, cos) << i;
    EXPECT_EQ(table.sin, sin) << i;
#endif
    // Elsewhere within a few units of the last place, or of 2^-53 near zero.
    const auto near = [](double a, double b) {
      return std::fabs(a - b) <= std::max(4 * std::fabs(b) * 0x1p-53, 0x1p-52);
    };
    EXPECT_TRUE(near(table.cos, cos)) << i;
    EXPECT_TRUE(near(table.sin, sin)) << i;
    EXPECT_NEAR(table.cos * table.cos + table.sin * table.sin, 1, 1e-15) << i;
  }
}

}  // namespace
}  // namespace ratiokit
