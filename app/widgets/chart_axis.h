// Automatic value-axis scaling for the ratio chart: zero is always on the axis.
#pragma once

namespace ratiokit {

struct AxisScale {
  double minimum = 0;
  double maximum = 1;
  double step = 1;
  int decimals = 0;  // decimals a label needs to show every step exactly
};

// The smallest step of 1, 2 or 5 times a power of ten that keeps the range from
// min(low, 0) to max(high, 0) within max_intervals steps; the ends are rounded out
// to whole steps. An empty range becomes 0 to 1.
AxisScale ChooseAxisScale(double low, double high, int max_intervals);

}  // namespace ratiokit
