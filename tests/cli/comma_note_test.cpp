#include "cli/comma_note.h"

#include <gtest/gtest.h>

namespace ratiokit {
namespace {

TEST(CommaNote, ThousandsGroupsPassOtherCommasAreNoted) {
  struct Case {
    const char* text;
    bool stray;
  };
  const Case cases[] = {
      {"", false},          {"3.65", false},   {"6500", false},     {"6,500", false},
      {"1,000,000", false}, {"-1,000", false}, {"1,000.5", false},  {"12,345.678", false},
      {"1,000.", false},    {"3,65", true},    {"3,6", true},       {"1,0000", true},
      {"1,00,000", true},   {",500", true},    {"-,500", true},     {"1,,000", true},
      {"6500,", true},      {"3.6,5", true},   {"1.000,000", true}, {"1,000,00", true},
      {"1,000,", true},     {"1,0a0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasStrayComma(c.text), c.stray) << c.text;
}

}  // namespace
}  // namespace ratiokit
