#include "calc/extended_decimal.h"

#include <bit>
#include <cstdlib>
#include <string>

#include "calc/big_natural.h"
#include "calc/soft_extended.h"

namespace ratiokit {
namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

// A point halfway between two neighbouring extended values has at most about 11,520
// significant digits (the ones between subnormals the most). Digits past this many can
// only tell whether the number lies above such a point, which a final 1 tells as well.
constexpr std::size_t kMaxDigits = 11600;
// Every value at 10^4933 or above overflows; every one below 10^-4951 is closer to zero
// than to the smallest subnormal, 2^-16445.
constexpr long kMaxPower = 4933;
constexpr long kMinPower = -4951;
// The scale of the last place of subnormals and of the smallest normal values.
constexpr int kSubnormalExponent = 1 - kExtendedBias - 63;

// floor(e * log10(2)), give or take one for the callers to correct.
int Log10OfPowerOfTwo(int e) {
  return static_cast<int>((static_cast<std::int64_t>(e) * 1292913986) >> 32);
}

// Whether reading quotient * 2^binary (and a rest below, when sticky) underflows: below
// the smallest normal value once rounded to 64 bits as if the exponent had no bound (the
// x87 judges tininess after rounding), and not exact.
bool Underflows(int binary, Wide quotient, bool sticky) {
  // Scaled up into the normal range, the same rounding without the bound.
  constexpr int kLift = 16400;
  const ExtendedBits lifted = soft::RoundToExtended(false, binary + kLift, quotient, sticky);
  if (BiasedExponent(lifted) - kExtendedBias >= kLift + 1 - kExtendedBias) return false;
  const int dropped = kSubnormalExponent - binary;
  if (sticky || dropped >= 128) return true;
  return dropped > 0 && (quotient & ((Wide{1} << dropped) - 1)) != 0;
}

// numerator * 2^twos / divisor (none: one), rounded down, and whether anything was left
// over. Dividing by the power of two is a shift; only powers of five take a division.
Wide ScaledQuotient(BigNatural numerator, int twos, const BigNatural* divisor, bool& inexact) {
  numerator.ShiftLeft(twos);
  inexact = numerator.ShiftRight(-twos);
  if (!divisor) return numerator.ToWide();
  const Wide quotient = numerator.DivideAndKeepRemainder(*divisor);
  inexact = inexact || !numerator.IsZero();
  return quotient;
}

// 5^0 to 5^27, the powers of five below 2^64: the sizes that a form, a table and the
// car's figures hold (about 10^-8 to 10^18) need no more, and in 128-bit whole numbers of
// the machine the conversions below cost a fraction of what they cost in BigNatural.
constexpr std::uint64_t kPowersOfFive[] = {1ULL,
                                           5ULL,
                                           25ULL,
                                           125ULL,
                                           625ULL,
                                           3125ULL,
                                           15625ULL,
                                           78125ULL,
                                           390625ULL,
                                           1953125ULL,
                                           9765625ULL,
                                           48828125ULL,
                                           244140625ULL,
                                           1220703125ULL,
                                           6103515625ULL,
                                           30517578125ULL,
                                           152587890625ULL,
                                           762939453125ULL,
                                           3814697265625ULL,
                                           19073486328125ULL,
                                           95367431640625ULL,
                                           476837158203125ULL,
                                           2384185791015625ULL,
                                           11920928955078125ULL,
                                           59604644775390625ULL,
                                           298023223876953125ULL,
                                           1490116119384765625ULL,
                                           7450580596923828125ULL};
constexpr int kMostWideFives = 27;

int BitLength(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(n));
}

// n * 2^twos, rounded down, and whether anything was left over; false when it does not
// fit 128 bits.
bool Scaled(Wide n, int twos, Wide& result, bool& inexact) {
  inexact = false;
  if (twos >= 0) {
    if (BitLength(n) + twos > 128) return false;
    result = n << twos;
    return true;
  }
  if (twos <= -128) {
    result = 0;
    inexact = n != 0;
    return true;
  }
  result = n >> -twos;
  inexact = (n & ((Wide{1} << -twos) - 1)) != 0;
  return true;
}

// The two conversions' one step that takes big numbers, numerator * 5^fives * 2^twos
// (fives below zero: divided by 5^-fives), rounded down, and whether anything was left
// over; in 128 bits where that is enough, which `inBigNumbers` turns off.
Wide FivesAndTwos(std::uint64_t numerator, int fives, int twos, bool& inexact, bool inBigNumbers) {
  if (!inBigNumbers && fives >= 0 && fives <= kMostWideFives) {
    Wide result = 0;
    if (Scaled(static_cast<Wide>(numerator) * kPowersOfFive[fives], twos, result, inexact))
      return result;
  }
  if (!inBigNumbers && fives < 0 && -fives <= kMostWideFives && twos >= 0) {
    Wide shifted = 0;
    if (Scaled(numerator, twos, shifted, inexact)) {
      const std::uint64_t divisor = kPowersOfFive[-fives];
      inexact = shifted % divisor != 0;
      return shifted / divisor;
    }
  }
  BigNatural big(numerator);
  BigNatural divisor(1);
  if (fives >= 0)
    big.MultiplyByPowerOfFive(fives);
  else
    divisor.MultiplyByPowerOfFive(-fives);
  return ScaledQuotient(big, twos, fives < 0 ? &divisor : nullptr, inexact);
}

DecimalDigits ToDecimal(ExtendedBits value, int count, bool inBigNumbers) {
  const int biased = BiasedExponent(value);
  const int binary = (biased == 0 ? 1 : biased) - kExtendedBias - 63;
  const std::uint64_t significand = value.significand;
  const int leading = binary + 63 - std::countl_zero(significand);  // 2^leading <= value
  const Wide low = kPowersOfTen[count - 1];
  const Wide high = kPowersOfTen[count];
  int power = Log10OfPowerOfTwo(leading);
  for (;;) {
    // Twice the digits, whole: value * 10^scale * 2 = significand * 5^scale * 2^(binary +
    // scale + 1); the last bit and what is left below it round them.
    const int scale = count - 1 - power;
    bool inexact = false;
    const Wide twice = FivesAndTwos(significand, scale, binary + scale + 1, inexact, inBigNumbers);
    Wide digits = twice >> 1;
    if (digits < low) {
      --power;
      continue;
    }
    if (digits >= high) {
      ++power;
      continue;
    }
    if ((twice & 1) != 0 && (inexact || (digits & 1) != 0)) ++digits;
    if (digits == high) {
      digits = low;
      ++power;
    }
    return {IsNegative(value), static_cast<std::uint64_t>(digits), power};
  }
}

DecimalReading FromDecimal(bool negative, std::string_view digits, long exponent10,
                           bool inBigNumbers) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return {ExtendedZero(negative), false};
  digits.remove_prefix(first);
  const std::size_t trailingZeros = digits.size() - 1 - digits.find_last_not_of('0');
  digits.remove_suffix(trailingZeros);
  exponent10 += static_cast<long>(trailingZeros);
  std::string shortened;
  if (digits.size() > kMaxDigits) {
    // The digits dropped end in one that is not zero.
    exponent10 += static_cast<long>(digits.size() - kMaxDigits) - 1;
    shortened.assign(digits.substr(0, kMaxDigits)).push_back('1');
    digits = shortened;
  }
  const long power = static_cast<long>(digits.size()) + exponent10;  // value < 10^power
  if (power > kMaxPower) return {ExtendedInfinity(negative), true};
  if (power < kMinPower) return {ExtendedZero(negative), true};

  // value = numerator / divisor * 2^exponent, the quotient scaled to 66 or 67 bits: the
  // 64 kept, a rounding bit and one more, and whether anything is left below them.
  const int exponent = static_cast<int>(exponent10);
  int scale = 0;
  bool sticky = false;
  Wide quotient = 0;
  // Up to 19 digits are a 64-bit whole number.
  if (!inBigNumbers && digits.size() <= 19 && exponent >= -kMostWideFives &&
      exponent <= kMostWideFives) {
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    const int fives = std::abs(exponent);
    const Wide up = exponent >= 0 ? static_cast<Wide>(whole) * kPowersOfFive[fives] : whole;
    const Wide down = exponent < 0 ? kPowersOfFive[fives] : 1;
    scale = 66 - (BitLength(up) - BitLength(down));
    quotient = FivesAndTwos(whole, exponent, scale, sticky, false);
  } else {
    BigNatural numerator = BigNatural::FromDigits(digits);
    BigNatural divisor(1);
    if (exponent >= 0)
      numerator.MultiplyByPowerOfFive(exponent);
    else
      divisor.MultiplyByPowerOfFive(-exponent);
    scale = 66 - (numerator.BitLength() - divisor.BitLength());
    quotient = ScaledQuotient(numerator, scale, exponent < 0 ? &divisor : nullptr, sticky);
  }
  const int binary = exponent - scale;

  DecimalReading reading{soft::RoundToExtended(negative, binary, quotient, sticky), false};
  reading.outOfRange = IsInfinite(reading.value) ||
                       (BiasedExponent(reading.value) <= 1 && Underflows(binary, quotient, sticky));
  return reading;
}

}  // namespace

DecimalDigits ExtendedToDecimal(ExtendedBits value, int count) {
  return ToDecimal(value, count, false);
}

DecimalReading DecimalToExtended(bool negative, std::string_view digits, long exponent10) {
  return FromDecimal(negative, digits, exponent10, false);
}

DecimalDigits ExtendedToDecimalInBigNumbers(ExtendedBits value, int count) {
  return ToDecimal(value, count, true);
}

DecimalReading DecimalToExtendedInBigNumbers(bool negative, std::string_view digits,
                                             long exponent10) {
  return FromDecimal(negative, digits, exponent10, true);
}

}  // namespace ratiokit
