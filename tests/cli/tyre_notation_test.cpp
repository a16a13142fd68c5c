/*
 * Checks how tyre sizes written as text are split into their parts. ParseTyreNotation returns an
 * optional holding either a width/aspect/rim size or a flotation size in inches, and the tests ask
 * for the kind they expect before they compare its parts. The parts stay text;
 * FlotationDiameterText then turns a diameter in inches into the text for the diameter field.
 */
#include "cli/tyre_notation.h"

#include <gtest/gtest.h>

namespace ratiokit {
namespace {

TEST(TyreNotation, SizesInEachSpelling) {
  struct Case {
    const char* text;
    const char* width;
    const char* aspect;
    const char* rim;
  };
  // The rim may follow x, X, R or a hyphen, with spaces around the parts. Zeros are accepted, so
  // the parser checks the spelling and not whether such a tyre could exist.
  const Case cases[] = {
      {"175/65x14", "175", "65", "14"},   {"175/65X14", "175", "65", "14"},
      {"175/65R14", "175", "65", "14"},   {"175/65-14", "175", "65", "14"},
      {"175/65 R 14", "175", "65", "14"}, {"205 / 55 x 16", "205", "55", "16"},
      {" 195/50R15 ", "195", "50", "15"}, {"0/0x0", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseTyreNotation(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    const auto* size = std::get_if<TyreSizeNotation>(&*parsed);
    // get_if gives null when the other kind was parsed, so the test has to stop here before it
    // reads through the pointer.
    ASSERT_NE(size, nullptr) << c.text;
    EXPECT_EQ(size->width, c.width) << c.text;
    EXPECT_EQ(size->aspect, c.aspect) << c.text;
    EXPECT_EQ(size->rim, c.rim) << c.text;
  }
}

TEST(TyreNotation, FlotationSizes) {
  struct Case {
    const char* text;
    const char* diameter;
    const char* width;
    const char* rim;
  };
  // Diameter and width may have decimals, and their text is kept as typed: 12.50 does not become
  // 12.5.
  const Case cases[] = {
      {"33x12.50R15", "33", "12.50", "15"},   {"31X10.5R15", "31", "10.5", "15"},
      {"35x12.50 R 17", "35", "12.50", "17"}, {"33.5x12.5R15", "33.5", "12.5", "15"},
      {"40x13.50R17", "40", "13.50", "17"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseTyreNotation(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    const auto* tyre = std::get_if<FlotationNotation>(&*parsed);
    ASSERT_NE(tyre, nullptr) << c.text;
    EXPECT_EQ(tyre->diameter, c.diameter) << c.text;
    EXPECT_EQ(tyre->width, c.width) << c.text;
    EXPECT_EQ(tyre->rim, c.rim) << c.text;
  }
}

TEST(TyreNotation, AnythingElseIsRefused) {
  // The flotation form needs a capital R before the rim, digits on both sides of a decimal point
  // and a whole rim. The other form takes whole numbers throughout. Signs, prefixes, trailing
  // ratings and tabs are refused in full rather than skipped.
  for (const char* text : {"",
                           " ",
                           "175",
                           "175/65",
                           "175/65x",
                           "/65x14",
                           "175/x14",
                           "175-65-14",
                           "175/65r14",
                           "175/65ZR14",
                           "P175/65R14",
                           "175/65R14 82H",
                           "175/65x14.5",
                           "175.5/65x14",
                           "175/-65x14",
                           "+175/65x14",
                           "175,0/65x14",
                           "175/65xx14",
                           "175/65\tR14",
                           "175//65x14",
                           "33x12.50x15",
                           "33x12.50-15",
                           "33x12.R15",
                           "33.x12.50R15",
                           "x12.50R15",
                           "33x12.50R",
                           "33R15",
                           "33x12.50R15.5",
                           "-33x12.50R15",
                           "33x12.50R15x"}) {
    EXPECT_FALSE(ParseTyreNotation(text).has_value()) << "'" << text << "'";
  }
}

TEST(TyreNotation, FlotationDiameterForTheDiameterField) {
  struct Case {
    const char* inches;
    bool metric;
    const char* text;
  };
  // Without metric the typed text passes through, so 33 gains no decimals. With metric it is
  // multiplied by 25.4 and rounded to two: 33.125 gives 841.375, shown as 841.38.
  const Case cases[] = {
      {"33", false, "33"},        {"33.50", false, "33.50"}, {"33", true, "838.20"},
      {"14", true, "355.60"},     {"31", true, "787.40"},    {"35.5", true, "901.70"},
      {"33.125", true, "841.38"}, {"0", true, "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlotationDiameterText(c.inches, c.metric, 2), c.text) << c.inches;
  }
}

}  // namespace
}  // namespace ratiokit
