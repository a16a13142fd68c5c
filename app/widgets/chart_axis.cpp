#include "app/widgets/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace ratiokit {

AxisScale ChooseAxisScale(double low, double high, int max_intervals) {
  if (!std::isfinite(low)) low = 0;
  if (!std::isfinite(high)) high = 0;
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (high - low <= 0) high = 1;
  max_intervals = std::max(max_intervals, 1);

  const double raw = (high - low) / max_intervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * magnitude;
  for (const double m : {1.0, 2.0, 5.0}) {
    // A hair of slack so that a range of exactly n steps is not pushed to the next step.
    if (m * magnitude * (1 + 1e-9) >= raw) {
      step = m * magnitude;
      break;
    }
  }

  AxisScale scale;
  scale.step = step;
  scale.minimum = std::floor(low / step * (1 - 1e-9)) * step;
  scale.maximum = std::ceil(high / step * (1 - 1e-9)) * step;
  if (scale.minimum == 0) scale.minimum = 0;  // no "-0"
  scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  return scale;
}

}  // namespace ratiokit
