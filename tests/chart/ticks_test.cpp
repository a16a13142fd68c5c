#include "chart/ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "calc/real_math.h"

namespace ratiokit {
namespace {

// The scale as it was worked out with the C library's log10 and pow, whose last bits each
// library rounds its own way: glibc's pow(10, 23) is not the double nearest 10^23.
// `powerExact` tells whether the power it took was the nearest double.
std::optional<AxisScale> LibraryScale(double low, double high, int maxIntervals, bool& powerExact) {
  low = std::isfinite(low) ? std::min(low, 0.0) : 0;
  high = std::isfinite(high) ? std::max(high, 0.0) : 0;
  if (high - low <= 0) high = 1;
  maxIntervals = std::max(maxIntervals, 1);
  const double raw = (high - low) / maxIntervals;
  if (!std::isnormal(raw)) return std::nullopt;
  const double exponent = std::floor(std::log10(raw));
  const double magnitude = std::pow(10.0, exponent);
  powerExact = magnitude == PowerOfTen(static_cast<int>(exponent));
  AxisScale scale;
  scale.step = 10 * magnitude;
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * magnitude * (1 + 1e-9) >= raw) {
      scale.step = m * magnitude;
      break;
    }
  }
  scale.minimum = std::floor(low / scale.step * (1 - 1e-9)) * scale.step;
  scale.maximum = std::ceil(high / scale.step * (1 - 1e-9)) * scale.step;
  if (scale.minimum == 0) scale.minimum = 0;
  if (!std::isfinite(scale.minimum) || !std::isfinite(scale.maximum) || scale.step == 0)
    return std::nullopt;
  scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(scale.step) + 1e-9)));
  return scale;
}

// Within `ulps` units in the last place: where a range's step is a hair below a power of
// ten, the library's log10 rounds up to that power's exponent and takes the power once, the
// table takes ten times the power below; each is the double nearest to it or one beside it,
// and the ends are a dozen steps at most.
void ExpectNear(double made, double library, int ulps, const std::string& what) {
  EXPECT_LE(std::fabs(made - library), ulps * std::fabs(library - std::nextafter(library, 0.0)))
      << what;
}

// Compares where the library's power was the nearest double; false where it was not.
bool ExpectSameScale(double low, double high, int intervals) {
  const std::optional<AxisScale> made = RoundScale(low, high, intervals);
  bool powerExact = true;
  const std::optional<AxisScale> library = LibraryScale(low, high, intervals, powerExact);
  if (!powerExact) return false;
  std::ostringstream range;
  range.precision(17);
  range << low << " to " << high << " in " << intervals;
  const std::string what = range.str();
  EXPECT_EQ(made.has_value(), library.has_value()) << what;
  if (!made || !library) return true;
  EXPECT_EQ(made->decimals, library->decimals) << what;
  const double raw = (std::max(high, 0.0) - std::min(low, 0.0)) / std::max(intervals, 1);
  const bool belowAPower = DecimalExponent(raw) < std::floor(std::log10(raw));
  if (belowAPower) {
    ExpectNear(made->minimum, library->minimum, 16, what);
    ExpectNear(made->maximum, library->maximum, 16, what);
    ExpectNear(made->step, library->step, 1, what);
    return true;
  }
  EXPECT_EQ(made->minimum, library->minimum) << what;
  EXPECT_EQ(made->maximum, library->maximum) << what;
  EXPECT_EQ(made->step, library->step) << what;
  return true;
}

TEST(RoundScale, TheSameAsWithTheLibrarysLogarithmAndPower) {
  // What the charts meet (speeds, RPM, ratios), ranges of every size, and ranges whose step
  // falls on a power of ten, one of 2 and 5 times it, or the doubles next to them.
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> chart(-50, 25000);
  std::uniform_real_distribution<double> exponent(-300, 300);
  std::uniform_int_distribution<int> intervals(1, 12);
  int compared = 0;
  for (int i = 0; i < 100000; ++i) {
    compared += ExpectSameScale(chart(random), chart(random), intervals(random));
    compared += ExpectSameScale(0, std::pow(10.0, exponent(random)), intervals(random));
  }
  for (int k = kMinPowerOfTen + 1; k <= kMaxPowerOfTen - 1; ++k) {
    for (const double m : {1.0, 2.0, 5.0}) {
      const double step = m * PowerOfTen(k);
      for (const int n : {1, 4, 9}) {
        for (const double top :
             {step * n, std::nextafter(step * n, 0.0), std::nextafter(step * n, HUGE_VAL)})
          compared += ExpectSameScale(0, top, n);
      }
    }
  }
  // The C library's powers that are off are a few exponents of the 617.
  EXPECT_GT(compared, 198000 + 5000);
}

TEST(RoundScale, SmallestRoundStepWithinTheRoom) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double low, high;
    int intervals;
    double minimum, maximum, step;
    int decimals;
  } cases[] = {
      {"gear ratios, room for 7", 0.8, 3.46, 7, 0, 3.5, 0.5, 1},
      {"top exactly on a step", 0, 3.5, 7, 0, 3.5, 0.5, 1},
      {"less room, coarser step", 0, 3.5, 4, 0, 4, 1, 0},
      {"range of exactly n steps", 0, 20, 4, 0, 20, 5, 0},
      {"positive data still starts at zero", 5, 6, 3, 0, 6, 2, 0},
      {"small values", 0, 0.0123, 5, 0, 0.015, 0.005, 3},
      {"negative and positive", -1.2, 2.9, 5, -2, 3, 1, 0},
      {"all negative ends at zero", -3, -1, 6, -3, 0, 0.5, 1},
      {"no data", 0, 0, 5, 0, 1, 0.2, 1},
      {"no room still one step", 0, 3.5, 0, 0, 5, 5, 0},
      {"not a number ignored", 0, nan, 5, 0, 1, 0.2, 1},
      // A step of ten times the magnitude when 1, 2 and 5 times fall short.
      {"just over five", 0, 5.5, 1, 0, 10, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<AxisScale> s = RoundScale(c.low, c.high, c.intervals);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->minimum, c.minimum);
    EXPECT_DOUBLE_EQ(s->maximum, c.maximum);
    EXPECT_DOUBLE_EQ(s->step, c.step);
    EXPECT_EQ(s->decimals, c.decimals);
    EXPECT_FALSE(std::signbit(s->minimum) && s->minimum == 0) << "-0 as the minimum";
  }
  EXPECT_FALSE(RoundScale(0, std::numeric_limits<double>::max(), 9));
  EXPECT_FALSE(RoundScale(0, std::numeric_limits<double>::denorm_min(), 9));
}

TEST(NiceTicks, RoundEnds) {
  const struct {
    double top;
    double step;
    double end;
    int decimals;
  } cases[] = {
      {6500, 1000, 7000, 0},
      // A top on a tick ends there, not one step later.
      {7000, 1000, 7000, 0},
      {223.3, 50, 250, 0},
      {138.7, 20, 140, 0},
      {1, 0.2, 1, 1},
      {0.0346, 0.005, 0.035, 3},
      {2147483647, 5e8, 2.5e9, 0},
      {1e15, 2e14, 1e15, 0},
      {1.29e15, 2e14, 1.4e15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    const AxisTicks t = NiceTicks(c.top);
    EXPECT_DOUBLE_EQ(t.step, c.step);
    EXPECT_DOUBLE_EQ(t.end, c.end);
    EXPECT_EQ(t.decimals, c.decimals);
    ASSERT_FALSE(t.values.empty());
    EXPECT_EQ(t.values.front(), 0);
    EXPECT_DOUBLE_EQ(t.values.back(), c.end);
  }
}

// Over the whole range of doubles a chart can meet: 4 to 10 ticks, each 1, 2 or 5 times a
// power of ten apart, the last at or above the top and less than a step beyond it.
TEST(NiceTicks, FourToTenTicksAtEveryMagnitude) {
  for (double top = 1e-9; top < 1e300; top *= 1.37) {
    SCOPED_TRACE(top);
    const AxisTicks t = NiceTicks(top);
    ASSERT_GE(t.values.size(), static_cast<std::size_t>(kMinTicks));
    ASSERT_LE(t.values.size(), static_cast<std::size_t>(kMaxTicks));
    EXPECT_GE(t.end, top * (1 - 1e-9));
    EXPECT_LT(t.end - t.step, top);
    const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step) + 1e-9));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << mantissa;
  }
}

TEST(NiceTicks, NoTicksForWhatCannotBeScaled) {
  for (const double top :
       {0.0, -1.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min()}) {
    SCOPED_TRACE(top);
    EXPECT_TRUE(NiceTicks(top).values.empty());
  }
}

}  // namespace
}  // namespace ratiokit
