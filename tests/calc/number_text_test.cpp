#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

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
