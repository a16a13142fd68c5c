// Exact decimal conversion of the extended format, the same on every platform: digits
// rounded to nearest with ties to even, and readings at the ends of the range.
#include "calc/extended_decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "testsupport/extended_text.h"

namespace ratiokit {
namespace {

using Wide = unsigned __int128;

std::string WideDigits(Wide n) {
  std::string digits;
  for (; n != 0; n /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
  return digits.empty() ? "0" : digits;
}

// The decimal digits of `digits` times `factor`^count.
std::string MultiplyDigits(std::string digits, std::uint64_t factor, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t k = digits.size(); k-- > 0;) {
      carry += static_cast<std::uint64_t>(digits[k] - '0') * factor;
      digits[k] = static_cast<char>('0' + carry % 10);
      carry /= 10;
    }
    for (; carry != 0; carry /= 10)
      digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
  }
  return digits;
}

// The exact digits of n * 2^power as digits and a power of ten.
std::pair<std::string, long> ExactText(Wide n, int power) {
  std::string digits = WideDigits(n);
  if (power >= 0) {
    digits = MultiplyDigits(digits, 1ULL << 30, power / 30);
    return {MultiplyDigits(digits, 2, power % 30), 0};
  }
  digits = MultiplyDigits(digits, 1220703125, -power / 13);  // 5^13
  return {MultiplyDigits(digits, 5, -power % 13), power};
}

// Texts exactly at, or just either side of, the places where a reading stops being a
// normal number or a finite one. The smallest normal value is 2^-16382, the subnormals'
// last place u = 2^-16445; below 2^-16382 the 64 bits an unbounded exponent would keep
// have a last place of u/2, which decides whether a result counts as tiny.
TEST(DecimalToExtended, ReadsTheEndsOfTheRangeAndTellsUnderflowAndOverflow) {
  struct Case {
    const char* what;
    Wide multiple;  // the value is multiple * 2^power
    int power;
    ExtendedBits expected;
    bool outOfRange;
  };
  const Wide top = Wide{1} << 63;
  const Case cases[] = {
      {"the largest subnormal, exact", top * 4 - 4, -16447, {top - 1, 0}, false},
      {"a quarter u below 2^-16382: not tiny once rounded", top * 4 - 1, -16447, {top, 1}, false},
      {"half u below: a tie to 2^-16382, but tiny", top * 4 - 2, -16447, {top, 1}, true},
      {"three quarters u below", top * 4 - 3, -16447, {top - 1, 0}, true},
      {"three quarters above a subnormal", top * 4 - 5, -16447, {top - 1, 0}, true},
      {"half above a subnormal, a tie to even", top * 4 - 6, -16447, {top - 2, 0}, true},
      {"a quarter u above 2^-16382", top * 4 + 1, -16447, {top, 1}, false},
      {"a deep subnormal and a bit far below it", (top << 1) + 1, -16464, {1ULL << 45, 0}, true},
      {"the smallest subnormal, exact", 4, -16447, {1, 0}, false},
      {"half of it, a tie to zero", 2, -16447, {0, 0}, true},
      {"three quarters of it", 3, -16447, {1, 0}, true},
      {"a quarter of it", 1, -16447, {0, 0}, true},
      {"the largest finite value", top * 2 - 1, 16320, {~0ULL, 0x7ffe}, false},
      {"half its last place above, a tie to overflow", top * 4 - 1, 16319, ExtendedInfinity(false),
       true},
      {"a quarter of its last place above", top * 8 - 3, 16318, {~0ULL, 0x7ffe}, false},
      {"three quarters above", top * 8 - 1, 16318, ExtendedInfinity(false), true},
  };
  for (const Case& c : cases) {
    const auto [digits, exponent] = ExactText(c.multiple, c.power);
    const DecimalReading reading = DecimalToExtended(false, digits, exponent);
    EXPECT_EQ(reading.value, c.expected) << c.what;
    EXPECT_EQ(reading.outOfRange, c.outOfRange) << c.what;
    const DecimalReading negative = DecimalToExtended(true, digits, exponent);
    EXPECT_TRUE(IsNegative(negative.value)) << c.what;
    EXPECT_EQ(negative.outOfRange, c.outOfRange) << c.what;
  }
}

TEST(DecimalToExtended, KeepsEveryDigitThatCanMatter) {
  struct Case {
    const char* what;
    std::string digits;
    long exponent;
    ExtendedBits expected;
  };
  // 1 + 2^-64, halfway between 1 and the next value up: 10^64 + 5^64 over 10^64.
  const std::string tie = "1" + MultiplyDigits("1", 5, 64).insert(0, 64 - 45, '0');
  const std::string far(12000, '0');
  const Case cases[] = {
      {"leading and trailing zeros", "000123000", -3, testing::X("123").Bits()},
      {"0.1", "1", -1, {0xCCCCCCCCCCCCCCCDULL, 0x3ffb}},
      {"1 + 2^-64, a tie to even", tie, -64, {1ULL << 63, 0x3fff}},
      {"a 1 past 12,000 more digits breaks the tie",
       tie + far + "1",
       -64 - 12001,
       {(1ULL << 63) | 1, 0x3fff}},
      {"and one below the tie",
       tie.substr(0, tie.size() - 1) + "4" + far + "9",
       -64 - 12001,
       {1ULL << 63, 0x3fff}},
      {"1 and a far 1", "1" + far + "1", -12001, {1ULL << 63, 0x3fff}},
      {"10^4932", "1", 4932, {0xD72CB2A95C7EF6CDULL, 0x7ffe}},
      {"no digit but zeros", "000", 7, {0, 0}},
  };
  for (const Case& c : cases) {
    const DecimalReading reading = DecimalToExtended(false, c.digits, c.exponent);
    EXPECT_EQ(reading.value, c.expected) << c.what;
    EXPECT_FALSE(reading.outOfRange) << c.what;
  }
  EXPECT_EQ(DecimalToExtended(true, "0", 0).value, ExtendedZero(true));
  EXPECT_TRUE(DecimalToExtended(false, "2", 4932).outOfRange);
  EXPECT_TRUE(DecimalToExtended(false, "1", -5000).outOfRange);
  EXPECT_TRUE(DecimalToExtended(false, std::string(6000, '9'), 0).outOfRange);
}

TEST(ExtendedToDecimal, RoundsToTheCountOfDigitsWithTiesToEven) {
  struct Case {
    const char* what;
    ExtendedBits value;
    int count;
    std::uint64_t digits;
    int exponent;
  };
  const Case cases[] = {
      {"the smallest subnormal", {1, 0}, 19, 3645199531882474603, -4951},
      {"to one digit", {1, 0}, 1, 4, -4951},
      {"the smallest normal value", {1ULL << 63, 1}, 19, 3362103143112093506, -4932},
      {"the largest finite value", {~0ULL, 0x7ffe}, 19, 1189731495357231765, 4932},
      {"to fifteen", {~0ULL, 0x7ffe}, 15, 118973149535723, 4932},
      {"1/3", {0xAAAAAAAAAAAAAAABULL, 0x3ffd}, 19, 3333333333333333333, -1},
      {"2/3 to one digit", {0xAAAAAAAAAAAAAAABULL, 0x3ffe}, 1, 7, -1},
      {"0.1", {0xCCCCCCCCCCCCCCCDULL, 0x3ffb}, 18, 100000000000000000, -1},
      // 2.5 and 3.5 to one digit: exact ties.
      {"2.5", {0xA000000000000000ULL, 0x4000}, 1, 2, 0},
      {"3.5", {0xE000000000000000ULL, 0x4000}, 1, 4, 0},
      {"9.5 carries into a new digit", {0x9800000000000000ULL, 0x4002}, 1, 1, 1},
      {"minus 1", {1ULL << 63, 0xbfff}, 3, 100, 0},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = ExtendedToDecimal(c.value, c.count);
    EXPECT_EQ(d.digits, c.digits) << c.what;
    EXPECT_EQ(d.exponent, c.exponent) << c.what;
    EXPECT_EQ(d.negative, IsNegative(c.value)) << c.what;
  }
}

// The conversions take the machine's 128-bit whole numbers for the sizes that fit them and
// BigNatural for the rest; both must give the same digits and the same bits, also at the
// edges of what fits: 19 digits and 20, 5^27 and 5^28, products just under 2^128.
TEST(DecimalConversion, TheShortcutGivesWhatBigNumbersGive) {
  std::mt19937_64 random(20261231);
  const auto below = [&](std::uint64_t n) { return static_cast<int>(random() % n); };
  for (int i = 0; i < 20000; ++i) {
    SCOPED_TRACE(i);
    // Values from about 10^-20 to 10^30, where the shortcut ends on both sides, and some
    // from anywhere in the range.
    const int power = i % 10 == 0 ? below(32766) - 16382 : below(170) - 70;
    const ExtendedBits value{
        random() | (1ULL << 63),
        static_cast<std::uint16_t>((power + kExtendedBias) | (below(2) == 0 ? 0 : 0x8000))};
    const int count = 1 + below(19);
    const DecimalDigits shortcut = ExtendedToDecimal(value, count);
    const DecimalDigits big = ExtendedToDecimalInBigNumbers(value, count);
    ASSERT_EQ(shortcut.digits, big.digits) << value.significand << " " << power;
    ASSERT_EQ(shortcut.exponent, big.exponent);
    ASSERT_EQ(shortcut.negative, big.negative);

    std::string digits(1 + below(22), '0');
    for (char& c : digits) c = static_cast<char>('0' + below(10));
    // Ties at the 64th bit come from few digits and a power of two: 2^k + 1/2 and the like.
    if (i % 7 == 0) digits = std::to_string((random() >> below(40)) | 1) + "5";
    const long exponent = below(70) - 35;
    const bool negative = below(2) == 0;
    const DecimalReading fast = DecimalToExtended(negative, digits, exponent);
    const DecimalReading slow = DecimalToExtendedInBigNumbers(negative, digits, exponent);
    ASSERT_EQ(fast.value, slow.value) << digits << "e" << exponent;
    ASSERT_EQ(fast.outOfRange, slow.outOfRange) << digits << "e" << exponent;
  }
  for (const char* digits : {"9999999999999999999", "18446744073709551615", "1", "3"}) {
    for (const long exponent : {-28L, -27L, -26L, 0L, 26L, 27L, 28L}) {
      EXPECT_EQ(DecimalToExtended(false, digits, exponent).value,
                DecimalToExtendedInBigNumbers(false, digits, exponent).value)
          << digits << "e" << exponent;
    }
  }
}

}  // namespace
}  // namespace ratiokit
