/*
 * Pins down how a tyre size is cut into width, aspect and rim texts and put together again, using
 * literal inputs and a round trip from JoinTyreSize back through SplitTyreSize.
 */
#include "settings/tyre_size_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ratiokit {
namespace {

struct SplitCase {
  const char* value;
  const char* width;
  const char* aspect;
  const char* rim;
};

TEST(SplitTyreSize, OnlySlashAndLowerCaseXSeparate) {
  // Width ends at the first slash and rim starts after the first x; aspect is what lies between.
  // So 1/2/3x4 gives 1, 2/3 and 4, while 175x14 has no slash and yields a rim alone.
  const std::vector<SplitCase> cases = {
      {"175/65x14", "175", "65", "14"}, {"175/65 x 14", "175", "65 ", " 14"},
      {"175/65X14", "175", "", ""},     {"", "", "", ""},
      {"/65x14", "", "65", "14"},       {"175x14", "", "", "14"},
      {"175/65", "175", "", ""},        {"175/x14", "175", "", "14"},
      {"x14/65", "x14", "", "14/65"},   {"1/2x3x4", "1", "2", "3x4"},
      {"1/2/3x4", "1", "2/3", "4"},     {"175/65x", "175", "65", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const TyreSizeTexts parts = SplitTyreSize(c.value);
    EXPECT_EQ(parts.width, c.width);
    EXPECT_EQ(parts.aspect, c.aspect);
    EXPECT_EQ(parts.rim, c.rim);
  }
}

TEST(JoinTyreSize, WritesWidthSlashAspectXRimWithoutBlanks) {
  EXPECT_EQ(JoinTyreSize({"175", "65", "14"}), "175/65x14");
  const TyreSizeTexts parts = SplitTyreSize(JoinTyreSize({"205", "55", "16"}));
  EXPECT_EQ(parts.width, "205");
  EXPECT_EQ(parts.aspect, "55");
  EXPECT_EQ(parts.rim, "16");
}

}  // namespace
}  // namespace ratiokit
