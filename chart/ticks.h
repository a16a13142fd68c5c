// Round axis ticks: steps of 1, 2 or 5 times a power of ten, found in a fixed number of
// tries whatever the range.
#pragma once

#include <vector>

namespace ratiokit {

struct AxisTicks {
  double step = 0;
  double end = 0;              // the last tick, at or just above the range's top
  int decimals = 0;            // decimals a label needs to show every tick exactly
  std::vector<double> values;  // 0, step, 2 step, ... end
};

inline constexpr int kMinTicks = 4;
inline constexpr int kMaxTicks = 10;

// Ticks from 0 to the first tick at or above `top`, 4 to 10 of them. Empty (no values)
// when `top` is not a finite number above 0.
AxisTicks NiceTicks(double top);

}  // namespace ratiokit
