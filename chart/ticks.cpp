#include "chart/ticks.h"

#include <algorithm>
#include <cmath>

#include "calc/real_math.h"

namespace ratiokit {

std::optional<AxisScale> RoundScale(double low, double high, int maxIntervals) {
  low = std::isfinite(low) ? std::min(low, 0.0) : 0;
  high = std::isfinite(high) ? std::max(high, 0.0) : 0;
  if (high - low <= 0) high = 1;
  maxIntervals = std::max(maxIntervals, 1);

  const double raw = (high - low) / maxIntervals;
  if (!std::isnormal(raw)) return std::nullopt;
  // The power of ten from a table and the exponent by comparison with it, not from pow and
  // log10: their last bits differ between C libraries, and a step with them.
  const int exponent = DecimalExponent(raw);
  const double magnitude = PowerOfTen(exponent);
  AxisScale scale;
  scale.step = 10 * magnitude;
  int stepExponent = exponent + 1;
  for (const double m : {1.0, 2.0, 5.0}) {
    // A hair of slack, so that a range of exactly n steps is not pushed to the next step.
    if (m * magnitude * (1 + 1e-9) >= raw) {
      scale.step = m * magnitude;
      stepExponent = exponent;
      break;
    }
  }
  scale.minimum = std::floor(low / scale.step * (1 - 1e-9)) * scale.step;
  scale.maximum = std::ceil(high / scale.step * (1 - 1e-9)) * scale.step;
  if (scale.minimum == 0) scale.minimum = 0;  // no "-0"
  if (!std::isfinite(scale.minimum) || !std::isfinite(scale.maximum) || scale.step == 0)
    return std::nullopt;
  scale.decimals = std::max(0, -stepExponent);
  return scale;
}

AxisTicks NiceTicks(double top) {
  AxisTicks ticks;
  if (!std::isfinite(top) || top <= 0) return ticks;
  // A step at least a ninth of the top is less than 2.5 ninths: 5 to 10 ticks.
  const std::optional<AxisScale> scale = RoundScale(0, top, kMaxTicks - 1);
  if (!scale) return ticks;
  ticks.step = scale->step;
  ticks.end = scale->maximum;
  ticks.decimals = scale->decimals;
  const int intervals = static_cast<int>(std::lround(scale->maximum / scale->step));
  for (int i = 0; i <= intervals; ++i) ticks.values.push_back(i * scale->step);
  return ticks;
}

}  // namespace ratiokit
