// Arithmetic faults that no handler checks for: the message travels to the
// standard error box (window) or stderr (command).
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ratiokit {

// An error the program does not check for; what() is the message without its full stop.
class UncheckedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";

// Throws UncheckedError(message); out of line, so the checks below stay small.
[[noreturn]] void RaiseUnchecked(const char* message);

// Raises "Invalid floating point operation" for NaN and "Floating point overflow" for infinity.
inline long double Checked(long double v) {
  if (std::isnan(v)) RaiseUnchecked(kInvalidOperation);
  if (std::isinf(v)) RaiseUnchecked(kOverflow);
  return v;
}

// a / b in extended precision; x / 0 and 0 / 0 raise the matching fault.
inline long double Divide(long double a, long double b) {
  Checked(a);
  Checked(b);
  if (b == 0) RaiseUnchecked(a == 0 ? kInvalidOperation : kDivisionByZero);
  return Checked(a / b);
}

// Stores an extended value in an 8-byte real; too large a value raises the overflow fault.
inline double ToReal8(long double v) {
  const double stored = static_cast<double>(Checked(v));
  if (std::isinf(stored)) RaiseUnchecked(kOverflow);
  return stored;
}

// Rounds to the nearest whole number, halves to even; outside the 64-bit range it is invalid.
inline std::int64_t RoundToInt64(long double v) {
  Checked(v);
  // Well inside the range the FPU's own conversion rounds as rint does (the default mode:
  // to nearest, halves to even) at a fraction of the cost of rint.
  if (v > -0x1p62L && v < 0x1p62L) return std::llrint(v);
  const long double r = std::rint(v);
  if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L) RaiseUnchecked(kInvalidOperation);
  return static_cast<std::int64_t>(r);
}

}  // namespace ratiokit
