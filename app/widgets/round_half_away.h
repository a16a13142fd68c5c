// std::round in plain arithmetic, for layout code that runs at every start: a call into
// libm there maps libm's pages into the window for a handful of roundings.
#pragma once

#include <cmath>
#include <cstdint>

namespace ratiokit {

// The nearest whole number, halves away from zero, with the sign kept (-0.3 gives -0);
// NaN and the infinities come back as they are. The same value as std::round for every double.
inline double RoundHalfAway(double v) {
  // From 2^52 on every double is whole.
  if (!(std::fabs(v) < 0x1p52)) return v;
  double whole = static_cast<double>(static_cast<std::int64_t>(v));  // toward zero
  const double rest = v - whole;  // exact: both lie within a factor of two, or whole is 0
  if (rest >= 0.5) whole += 1;
  if (rest <= -0.5) whole -= 1;
  return std::copysign(whole, v);
}

}  // namespace ratiokit
