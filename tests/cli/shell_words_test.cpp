/*
 * Feeds command lines to SplitShellWords and checks the words and the error text it returns. A
 * good line gives words and an empty error; a line with an open quote gives an error and no words.
 */
#include "cli/shell_words.h"

#include <gtest/gtest.h>

namespace ratiokit {
namespace {

using Words = std::vector<std::string>;

TEST(ShellWords, SplitAsAShellSplits) {
  struct Case {
    const char* line;
    Words words;
  };
  const Case cases[] = {
      {"--test1", {"--test1"}},
      {"  --final   3.65\t--rev-limit 6500  ", {"--final", "3.65", "--rev-limit", "6500"}},
      {"", {}},
      {" \t ", {}},
      {"--gear-set 'Toyota W58 Standard'", {"--gear-set", "Toyota W58 Standard"}},
      {"--gear-set \"Toyota W58 Standard\"", {"--gear-set", "Toyota W58 Standard"}},
      {"--gear-set Toyota\\ W58\\ Standard", {"--gear-set", "Toyota W58 Standard"}},
      {"--final ''", {"--final", ""}},
      {"--final \"\" --rim 14", {"--final", "", "--rim", "14"}},
      {"a'b c'd\"e f\"g", {"ab cde fg"}},
      {"'it'\\''s'", {"it's"}},
      {"'a\\b' \"a\\b\"", {"a\\b", "a\\b"}},
      {"\"\\$ \\` \\\" \\\\ \\x\"", {"$ ` \" \\ \\x"}},
      {"\\a\\'\\\"", {"a'\""}},
      {"trailing\\", {"trailing\\"}},
      {"--gears 3.462,,1.393 # the 2nd gear left empty", {"--gears", "3.462,,1.393"}},
      {"# all comment", {}},
      {"a#b '#c' \\#d \"#\"", {"a#b", "#c", "#d", "#"}},
      {"$HOME ~ *.ini a|b;c >out", {"$HOME", "~", "*.ini", "a|b;c", ">out"}},
  };
  for (const Case& c : cases) {
    const ShellWords split = SplitShellWords(c.line);
    EXPECT_EQ(split.error, "") << c.line;
    EXPECT_EQ(split.words, c.words) << c.line;
  }
}

TEST(ShellWords, AnOpenQuoteIsAnError) {
  // In the third line the backslash escapes the last quote, so the first stays open; in the fourth
  // the first two quotes pair up and the third opens again.
  for (const char* line : {"--gear-set 'Toyota W58", "--final \"3.65", "\"a\\\"", "'''"}) {
    const ShellWords split = SplitShellWords(line);
    EXPECT_NE(split.error, "") << line;
    EXPECT_TRUE(split.words.empty()) << line;
  }
  EXPECT_EQ(SplitShellWords("'open").error, "a ' is not closed");
  EXPECT_EQ(SplitShellWords("\"open").error, "a \" is not closed");
}

}  // namespace
}  // namespace ratiokit
