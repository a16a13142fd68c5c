#include "app/widgets/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ratiokit {

namespace {

// 10^-4 to 10^15 as the compiler rounds the literals: each is pow(10, k), and ten times one
// is exactly the next. So a range just below a power of ten, where log10 may round up to it,
// gets that power as its step either way; and laying out the chart at start needs no libm.
constexpr double kPowersOfTen[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                   1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kLowestPower = -4;
constexpr int kPowers = static_cast<int>(std::size(kPowersOfTen));

struct Magnitude {
  double value;  // 10^exponent, the largest power of ten not above the raw step
  int exponent;
};

Magnitude MagnitudeOf(double raw) {
  if (raw >= kPowersOfTen[0] && raw < kPowersOfTen[kPowers - 1]) {
    int i = 0;
    while (kPowersOfTen[i + 1] <= raw) ++i;
    return {kPowersOfTen[i], i + kLowestPower};
  }
  const double exponent = std::floor(std::log10(raw));
  return {std::pow(10.0, exponent), static_cast<int>(exponent)};
}

}  // namespace

AxisScale ChooseAxisScale(double low, double high, int max_intervals) {
  if (!std::isfinite(low)) low = 0;
  if (!std::isfinite(high)) high = 0;
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low <= 0) high = 1;
  max_intervals = std::max(max_intervals, 1);

  const double raw = (high - low) / max_intervals;
  const Magnitude magnitude = MagnitudeOf(raw);
  double step = 10 * magnitude.value;
  int step_exponent = magnitude.exponent + 1;
  for (const double m : {1.0, 2.0, 5.0}) {
    // A hair of slack so that a range of exactly n steps is not pushed to the next step.
    if (m * magnitude.value * (1 + 1e-9) >= raw) {
      step = m * magnitude.value;
      step_exponent = magnitude.exponent;
      break;
    }
  }

  AxisScale scale;
  scale.step = step;
  scale.minimum = std::floor(low / step * (1 - 1e-9)) * step;
  scale.maximum = std::ceil(high / step * (1 - 1e-9)) * step;
  if (scale.minimum == 0) scale.minimum = 0;  // no "-0"
  scale.decimals = std::max(0, -step_exponent);
  return scale;
}

}  // namespace ratiokit
