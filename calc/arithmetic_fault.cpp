#include "calc/arithmetic_fault.h"

#include <cmath>

namespace ratiokit {

long double Checked(long double v) {
  if (std::isnan(v)) throw UncheckedError(kInvalidOperation);
  if (std::isinf(v)) throw UncheckedError(kOverflow);
  return v;
}

long double Divide(long double a, long double b) {
  Checked(a);
  Checked(b);
  if (b == 0) throw UncheckedError(a == 0 ? kInvalidOperation : kDivisionByZero);
  return Checked(a / b);
}

double ToReal8(long double v) {
  const double stored = static_cast<double>(Checked(v));
  if (std::isinf(stored)) throw UncheckedError(kOverflow);
  return stored;
}

std::int64_t RoundToInt64(long double v) {
  Checked(v);
  // rint follows the default rounding mode: to nearest, halves to even. (nearbyint
  // rounds the same but saves and restores the FPU's flags, several times the cost.)
  const long double r = std::rint(v);
  if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L)
    throw UncheckedError(kInvalidOperation);
  return static_cast<std::int64_t>(r);
}

}  // namespace ratiokit
