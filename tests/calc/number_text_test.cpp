#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <random>

#include "calc/units.h"

namespace ratiokit {
namespace {

struct FormatCase {
  long double value;
  int decimals;
  const char* text;
};

TEST(FormatFixed, RoundsHalvesAwayFromZeroAfterEighteenDigits) {
  const FormatCase cases[] = {
      {2.0625L, 3, "2.063"},
      {-2.0625L, 3, "-2.063"},
      {3.65L, 3, "3.650"},
      {12.6363L, 3, "12.636"},
      {583.1L, 2, "583.10"},
      {56.5L, 0, "57"},
      {55.5L, 0, "56"},
      {999.9995L, 3, "1000.000"},
      {0.0005L, 3, "0.001"},
      {0.0004L, 3, "0.000"},
      {-0.0001L, 3, "0.000"},
      {-0.4L, 0, "0"},
      {0, 2, "0.00"},
      {1e20L, 2, "100000000000000000000.00"},
      {1234567.891L, 2, "1234567.89"},
      // 1.005 is stored a little below the half; eighteen digits make it the half.
      {1.005L, 2, "1.01"},
      {static_cast<double>(1.005), 2, "1.00"},
      {0.125L, 2, "0.13"},
      {8.695L, 2, "8.70"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
}

// The library's correctly rounded conversion, the reference for the exact fast path.
SignificantDigits LibraryDigits(long double value) {
  SignificantDigits result;
  char buf[64];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17).ptr;
  const std::string sci(buf, end);
  result.negative = sci.front() == '-';
  const std::size_t e = sci.find('e');
  result.exponent = std::stoi(sci.substr(e + 1));
  for (const char c : sci.substr(0, e))
    if (c >= '0' && c <= '9')
      result.digits = result.digits * 10 + static_cast<std::uint64_t>(c - '0');
  return result;
}

void ExpectLibraryDigits(long double value) {
  const SignificantDigits fast = EighteenDigits(value);
  const SignificantDigits library = LibraryDigits(value);
  EXPECT_EQ(fast.digits, library.digits) << static_cast<double>(value);
  EXPECT_EQ(fast.exponent, library.exponent) << static_cast<double>(value);
  EXPECT_EQ(fast.negative, library.negative) << static_cast<double>(value);
}

TEST(EighteenDigits, AgreeWithTheLibraryAtEverySize) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t mantissa = random() | (1ULL << 63);
    const int exponent = static_cast<int>(random() % 140) - 100;  // about 1e-30 to 1e12
    const long double value = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    ExpectLibraryDigits(i % 2 ? value : -value);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(EighteenDigits, AgreeWithTheLibraryAtExactTiesAndPowersOfTen) {
  // j / 2^(s + 1) with j odd and 5^s dividing nothing: the 19th digit is a 5 and nothing
  // follows, so only ties to even decide.
  std::mt19937_64 random(7);
  for (int s = 0; s <= 27; ++s) {
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t j = (random() >> (s < 8 ? 8 : 1)) | 1;
      const long double tie = std::ldexp(static_cast<long double>(j), -(s + 1));
      ExpectLibraryDigits(tie);
    }
  }
  long double power = 1e-12L;
  for (int p = -12; p <= 20; ++p, power *= 10) {
    for (const long double v : {power, std::nextafter(power, 0.0L), std::nextafter(power, 1e30L),
                                power * 0.9999999999999999999L}) {
      ExpectLibraryDigits(v);
    }
  }
  for (const long double v : {1.005L, 2.0625L, 583.1L, 999.9995L, 0.0005L, 1e17L, 1e18L,
                              9.99999999999999999e17L, 123456789012345678.0L}) {
    ExpectLibraryDigits(v);
  }
}

TEST(ParseDecimal, AgreesWithTheLibrarysConversionDigitForDigit) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    const int length = 1 + static_cast<int>(random() % 22);
    std::string digits;
    for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
    const std::size_t point = random() % (digits.size() + 1);
    const std::string text = digits.substr(0, point) + "." + digits.substr(point);
    long double library = 0;
    const std::string clean = (point == 0 ? "0" : "") + text;
    std::from_chars(clean.data(), clean.data() + clean.size(), library);
    const std::optional<long double> parsed = ParseDecimal(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, library) << text;
    EXPECT_EQ(ParseDecimal("-" + text), -library) << text;
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_TRUE(std::signbit(*ParseDecimal("-0")));
  EXPECT_TRUE(std::signbit(*ParseDecimal("-0.000")));
}

// The rule written out on digit strings: the library's 18 significant digits, then the
// cut to `decimals` with halves away from zero.
std::string ReferenceFixed(long double value, int decimals) {
  const std::string zeros(static_cast<std::size_t>(decimals), '0');
  if (value == 0) return decimals ? "0." + zeros : "0";
  const SignificantDigits d = LibraryDigits(value);
  const int before = d.exponent + 1;  // digits before the point, may be zero or negative
  std::string all = std::string(before < 0 ? static_cast<std::size_t>(-before) : 0, '0') +
                    std::to_string(d.digits);
  const std::size_t whole = before > 0 ? static_cast<std::size_t>(before) : 0;
  all.resize(std::max(all.size(), whole + static_cast<std::size_t>(decimals) + 1), '0');
  std::string kept = all.substr(0, whole + static_cast<std::size_t>(decimals));
  if (all[kept.size()] >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  kept.insert(0, static_cast<std::size_t>(decimals) + 1, '0');
  std::string intPart = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  const std::string fraction = kept.substr(intPart.size());
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
  const bool zero = intPart == "0" && fraction.find_first_not_of('0') == std::string::npos;
  return (d.negative && !zero ? "-" : "") + intPart + (decimals ? "." + fraction : "");
}

TEST(FormatFixed, FollowsTheRuleOnTheLibrarysDigits) {
  std::mt19937_64 random(4242);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t mantissa = random() | (1ULL << 63);
    const int exponent = static_cast<int>(random() % 100) - 70;  // about 1e-21 to 1e9
    long double value = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    if (i % 3 == 0)
      value = *ParseDecimal(std::to_string(random() % 100000000) + "." +
                            std::to_string(random() % 100000));
    if (i % 2) value = -value;
    for (int decimals = 0; decimals <= 4; ++decimals) {
      ASSERT_EQ(FormatFixed(value, decimals), ReferenceFixed(value, decimals))
          << static_cast<double>(value) << " to " << decimals;
    }
  }
  for (const long double v : {999.9995L, 0.0005L, 0.00049999999999999999L, 9.5L, 0.95L,
                              99999999999999999.5L, 1e17L, 5e-19L, 4.9999e-19L}) {
    for (int decimals = 0; decimals <= 3; ++decimals)
      EXPECT_EQ(FormatFixed(v, decimals), ReferenceFixed(v, decimals)) << static_cast<double>(v);
  }
}

TEST(FormatFixed, WritesFixedNotationAtEverySize) {
  const std::string huge = FormatFixed(1e300L, 0);
  EXPECT_EQ(huge.size(), 301u);
  EXPECT_EQ(huge.substr(0, 2), "10");
  EXPECT_EQ(FormatFixed(1e-30L, 3), "0.000");
}

struct ParseCase {
  const char* text;
  std::optional<long double> value;
};

TEST(ParseDecimal, AcceptsOnlyWhatTheKeysCanType) {
  const ParseCase cases[] = {
      {"3.65", 3.65L},
      {" 1,234.5 ", 1234.5L},
      {"3.", 3.0L},
      {".5", 0.5L},
      {"-2", -2.0L},
      {"+7", 7.0L},
      {"1,,2", 12.0L},
      {"0", 0.0L},
      {"", std::nullopt},
      {"-", std::nullopt},
      {",", std::nullopt},
      {"abc", std::nullopt},
      {"1e5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"3.4.5", std::nullopt},
      {"--1", std::nullopt},
      {"3 5", std::nullopt},
      {"1-", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseDecimal, ReadsLongNumbersAndRefusesInfinity) {
  const std::string digits400(400, '9');
  const auto big = ParseDecimal(digits400);
  ASSERT_TRUE(big.has_value());
  EXPECT_NEAR(std::log10(*big), 400.0L, 1e-9L);
  EXPECT_EQ(ParseDecimal(std::string(5000, '9')), std::nullopt);
}

TEST(ParseInteger, KeepsTheSixtyFourBitRange) {
  EXPECT_EQ(ParseInteger("6500"), 6500);
  EXPECT_EQ(ParseInteger(" 1,000 "), 1000);
  EXPECT_EQ(ParseInteger("14."), 14);
  EXPECT_EQ(ParseInteger("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(ParseInteger("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParseInteger("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseInteger("99999999999999999999999"), std::nullopt);
  EXPECT_EQ(ParseInteger("1.5"), std::nullopt);
  EXPECT_EQ(ParseInteger("-0"), 0);
}

TEST(RightAlign, PadsButNeverCuts) {
  EXPECT_EQ(RightAlign("57", 3), " 57");
  EXPECT_EQ(RightAlign("-1121", 4), "-1121");
  EXPECT_EQ(RightAlign("", 2), "  ");
}

TEST(RoundSignificant15, KeepsFifteenDigits) {
  EXPECT_EQ(FormatFixed(RoundSignificant15(CmToInches(58.31L)), 13), "22.9566929133858");
  EXPECT_EQ(RoundSignificant15(583.1L), 583.1L);
}

TEST(RoundSignificant15, AgreesWithTheLibrarysDigitsReadBack) {
  std::mt19937_64 random(15);
  const auto library = [](long double value) {
    char buf[64];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14).ptr;
    long double read = 0;
    std::from_chars(buf, end, read);
    return read;
  };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t mantissa = random() | (1ULL << 63);
    const int exponent = static_cast<int>(random() % 120) - 80;  // about 1e-24 to 1e12
    long double value = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    if (i % 2) value = -value;
    ASSERT_EQ(RoundSignificant15(value), library(value)) << static_cast<double>(value);
  }
  // Exact ties at the 16th digit: j / 2^(s + 1).
  for (int s = 0; s <= 27; ++s) {
    for (std::uint64_t j = 1; j < 4000; j += 2) {
      const long double tie = std::ldexp(static_cast<long double>(j * 1000003), -(s + 1));
      ASSERT_EQ(RoundSignificant15(tie), library(tie)) << static_cast<double>(tie);
    }
  }
}

TEST(NumberText, IgnoresADecimalCommaLocale) {
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      chosen = name;
      break;
    }
  }
  if (!chosen) GTEST_SKIP() << "no decimal-comma locale installed";
  EXPECT_EQ(FormatFixed(2.0625L, 3), "2.063");
  EXPECT_EQ(ParseDecimal("1,234.5"), 1234.5L);
  EXPECT_EQ(FormatFixed(KmhToMph(100), 13), "62.1371192237334");
  std::setlocale(LC_ALL, "C");
}

TEST(Units, ChainsGiveTheKnownFactors) {
  EXPECT_EQ(FormatFixed(KmhToMph(100), 13), "62.1371192237334");
  EXPECT_EQ(FormatFixed(KmToMiles(1), 15), "0.621371192237334");
  EXPECT_EQ(InchesToCm(1) * 10, 25.4L);
  EXPECT_NEAR(static_cast<double>(CmToInches(2.54L)), 1.0, 1e-15);
}

}  // namespace
}  // namespace ratiokit
