#include "chart/ticks.h"

#include <algorithm>
#include <cmath>

namespace ratiokit {

AxisTicks NiceTicks(double top) {
  AxisTicks ticks;
  if (!std::isfinite(top) || top <= 0) return ticks;
  // The first candidate gives at least kMaxTicks - 1 intervals; each next one is at most
  // 2.5 times larger, so it cannot jump from too many ticks past kMinTicks.
  const double magnitude = std::pow(10.0, std::floor(std::log10(top / (kMaxTicks - 1))));
  static constexpr double kMultiples[] = {1, 2, 5, 10, 20, 50, 100};
  for (const double m : kMultiples) {
    const double step = m * magnitude;
    // A hair of slack, so that a top of exactly n steps ends at n and not n + 1.
    const double intervals = std::ceil(top / step * (1 - 1e-12));
    if (intervals + 1 > kMaxTicks) continue;
    if (intervals + 1 < kMinTicks || !std::isfinite(intervals * step)) break;
    ticks.step = step;
    ticks.end = intervals * step;
    ticks.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    for (int i = 0; i <= static_cast<int>(intervals); ++i) ticks.values.push_back(i * step);
    return ticks;
  }
  return ticks;
}

}  // namespace ratiokit
