#include "chart/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ratiokit {
namespace {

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
