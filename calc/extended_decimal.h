// Exact conversions between the extended format and decimal digits, done on the bits in
// whole-number arithmetic, so they give the same digits on every machine.
#pragma once

#include <cstdint>
#include <string_view>

#include "calc/extended_bits.h"

namespace ratiokit {

// A value's leading decimal digits as one whole number and the power of ten of the first:
// 1831.86 to 18 digits is 183186000000000000 and 3.
struct DecimalDigits {
  bool negative = false;
  std::uint64_t digits = 0;
  int exponent = 0;
};

// The first `count` significant digits (1 to 19) of a finite value that is not zero,
// rounded to nearest with ties to even, as printf's "%.*Le" rounds them.
DecimalDigits ExtendedToDecimal(ExtendedBits value, int count);

struct DecimalReading {
  ExtendedBits value;
  // An overflow to infinity, or an underflow: a result below the smallest normal value
  // (judged after rounding to 64 bits) that is not exact. These are the readings the C
  // library reports as range errors, but for a few just below the smallest normal value
  // that glibc's strtold rounds as if a bit below its 64th were not there.
  bool outOfRange = false;
};

// The value the digits ('0' to '9', any number of them) times 10^exponent10 write,
// rounded to nearest with ties to even.
DecimalReading DecimalToExtended(bool negative, std::string_view digits, long exponent10);

// The same two, worked out in BigNatural at every size: the plain form that the tests hold
// the two to, since those take the machine's 128-bit whole numbers where they are enough.
DecimalDigits ExtendedToDecimalInBigNumbers(ExtendedBits value, int count);
DecimalReading DecimalToExtendedInBigNumbers(bool negative, std::string_view digits,
                                             long exponent10);

}  // namespace ratiokit
