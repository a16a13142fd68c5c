// Arithmetic faults that no handler checks for: the message travels to the
// standard error box (window) or stderr (command).
#pragma once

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

// a / b in extended precision; x / 0 and 0 / 0 raise the matching fault.
long double Divide(long double a, long double b);
// Raises "Invalid floating point operation" for NaN and "Floating point overflow" for infinity.
long double Checked(long double v);
// Stores an extended value in an 8-byte real; too large a value raises the overflow fault.
double ToReal8(long double v);
// Rounds to the nearest whole number, halves to even; outside the 64-bit range it is invalid.
std::int64_t RoundToInt64(long double v);

}  // namespace ratiokit
