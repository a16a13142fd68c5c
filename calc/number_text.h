// The one decimal reader and writer of RatioKit: independent of the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/extended_decimal.h"

namespace ratiokit {

// A text as a one-line edit hands it over to a rule: without the spaces and tabs around it.
std::string TrimmedText(std::string_view text);

// Reads a decimal field text: blanks around, a sign, digits with commas anywhere,
// one full stop (a trailing one is ignored). No exponent, inf, nan or hex.
// nullopt when the text is not such a number (an empty text is not a number either),
// and when its value is out of range as the C library's conversion sees it: too large,
// or too small for a normal value and not exact.
std::optional<Extended> ParseDecimal(std::string_view text);
// The same for whole-number fields: no full stop; nullopt outside the 64-bit range.
std::optional<std::int64_t> ParseInteger(std::string_view text);

// The value to 18 significant digits, then cut to `decimals` with halves away from
// zero; fixed notation at every size, full stop, no separators, never "-0.00".
std::string FormatFixed(Extended value, int decimals);
// The value's first 18 significant decimal digits, rounded as printf's "%.17Le" rounds them
// (to nearest, ties to even), and the power of ten of the first: 1831.86 gives
// 183186000000000000 and 3. FormatFixed starts from these; a value of 0 (or one that is
// not finite) gives 0 and 0.
using SignificantDigits = DecimalDigits;
SignificantDigits EighteenDigits(Extended value);

// Rounds to 15 significant decimal digits and reads them back (what the tyre handlers
// hand to a field).
Extended RoundSignificant15(Extended value);

// Pads with leading blanks to `width`; a longer text is returned whole.
std::string RightAlign(std::string_view text, std::size_t width);

std::string IntToText(std::int64_t value);

}  // namespace ratiokit
