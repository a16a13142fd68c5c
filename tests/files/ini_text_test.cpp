#include "files/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace ratiokit {
namespace {

using namespace std::string_literals;

struct FindCase {
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

TEST(IniText, FindsTheKeyOfItsSectionOnly) {
  const std::vector<FindCase> cases = {
      {"[Main]\r\nMetric=1\r\n", "Main", "Metric", "1"},
      {"[main]\nMETRIC = 0 \n", "Main", "Metric", "0"},
      {"  [ Defaults ]  \n  Final  =  3.650  \n", "Defaults", "Final", "3.650"},
      {"[Main]\nFinal=1\n[Defaults]\nGear1=2\n", "Defaults", "Final", std::nullopt},
      {"[Main]\nFinal=1\n", "Defaults", "Final", std::nullopt},
      {"Final=1\n[Defaults]\n", "Defaults", "Final", std::nullopt},
      {"[Defaults]\nFinal=\n", "Defaults", "Final", ""},
      {"[Defaults]\nFinal=   \r\n", "Defaults", "Final", ""},
      {"[D]\nK=\"a b\"\n", "D", "K", "a b"},
      {"[D]\nK='a'\n", "D", "K", "a"},
      {"[D]\nK=\"a\n", "D", "K", "\"a"},
      {"[D]\n;K=1\nK=2\n", "D", "K", "2"},
      {"[D]\n;K=1\n", "D", "K", std::nullopt},
      {"[D]\nK=1\nK=2\n", "D", "K", "1"},
      {"[D]\nK=5", "D", "K", "5"},
      {"[D]\nK=a=b\n", "D", "K", "a=b"},
      {"[D]\nKey\nK=1\n", "D", "Key", std::nullopt},
      {"[D]\nK2=1\n", "D", "K", std::nullopt},
      {"\0\x01\xff[x\n\0=\0\n[D]\nK=1\n"s, "D", "K", "1"},
      {"[D]\nK=3\0.5\n"s, "D", "K", "3\0.5"s},
      {"", "D", "K", std::nullopt},
      // A section line is a "[" with only blanks before it on its line.
      {"K=[D]\n[D]\nK=2\n", "D", "K", "2"},
      {"x[D]\nK=1\n", "D", "K", std::nullopt},
      {"x [D]\n[E]\n\t\v\f [D]\rK=1\r", "D", "K", "1"},
      {"[E]\r[D]K=1\nK=2", "D", "K", "2"},
      {"[E]\r\n [D] \r\nK=1\r\n[F]\r\nK=2\r\n", "D", "K", "1"},
      {"[D]\n[X]\nK=1\n", "D", "K", std::nullopt},
      // A key line starts with the key's first letter in either case, after blanks only.
      {"[D]\nx=a\nA2=1\n  a = 5\n", "D", "A", "5"},
      {"[D]\nb=1\nB=2\n", "D", "B", "1"},
      {"[D]\n\t K=1\n", "D", "k", "1"},
      {"[D]\nA=1\n = v\n", "D", "", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const IniText text(c.text);
    EXPECT_EQ(text.Find(c.section, c.key), c.value);
    EXPECT_EQ(text.Text(), c.text);
  }
}

struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST(IniText, SetUpdatesInPlaceAppendsToTheSectionOrAddsTheSection) {
  const std::vector<WriteCase> cases = {
      {"new file", "", "Main", "Metric", "1", "[Main]\r\nMetric=1\r\n"},
      {"new section after a blank line", "[Main]\r\nMetric=1\r\n", "Defaults", "Final", "",
       "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=\r\n"},
      {"new section, file without final line end", "[Main]\nMetric=1", "D", "K", "v",
       "[Main]\nMetric=1\n\n[D]\nK=v\n"},
      {"new section, file ending in blank lines", "[A]\nx=1\n\n\n", "B", "k", "v",
       "[A]\nx=1\n\n\n[B]\nk=v\n"},
      {"new key, LF file", "[Main]\nMetric=1\n", "Main", "X", "2", "[Main]\nMetric=1\nX=2\n"},
      {"new key before the section's trailing blank lines",
       "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=\r\n", "main", "X", "1",
       "[Main]\r\nMetric=1\r\nX=1\r\n\r\n[Defaults]\r\nFinal=\r\n"},
      {"new key after a comment", "[D]\n; note\n\n", "D", "K", "1", "[D]\n; note\nK=1\n\n"},
      {"new key after a last line without line end", "[D]\nA=1", "D", "B", "2", "[D]\nA=1\nB=2\n"},
      {"new key in a bare header", "[D]", "D", "K", "1", "[D]\r\nK=1\r\n"},
      {"new key before a blank last line without line end", "[D]\nK=1\n   ", "D", "N", "2",
       "[D]\nK=1\nN=2\n   "},
      {"new key in a section of blank lines", "[D]\n\n\n[E]\nA=1\n", "D", "N", "1",
       "[D]\nN=1\n\n\n[E]\nA=1\n"},
      {"new key at the end of a middle section", "[A]\nx=1\n[B]\ny=2\n", "A", "z", "3",
       "[A]\nx=1\nz=3\n[B]\ny=2\n"},
      {"update keeps its line and line end", "[D]\r\nA=1\r\nB=2\r\nC=3\r\n", "d", "b", "9",
       "[D]\r\nA=1\r\nB=9\r\nC=3\r\n"},
      {"update keeps the blanks around =", "[D]\nFinal = 3.650\n", "D", "Final", "3.700",
       "[D]\nFinal = 3.700\n"},
      {"update to an empty value", "[D]\nFinal = 3.650\n", "D", "Final", "", "[D]\nFinal =\n"},
      {"update of a last line without line end", "[D]\nK=1", "D", "K", "2", "[D]\nK=2"},
      {"update of the first of two keys", "[D]\nK=1\nK=2\n", "D", "K", "3", "[D]\nK=3\nK=2\n"},
      {"a commented key is not the key", "[D]\n;K=1\n", "D", "K", "2", "[D]\n;K=1\nK=2\n"},
      {"a key of another section is not the key", "[A]\nK=1\n[D]\nX=0\n", "D", "K", "2",
       "[A]\nK=1\n[D]\nX=0\nK=2\n"},
      {"junk around is kept", "\0junk\r\n[D]\r\n\xff\xfe\r\nK=1\r\n"s, "D", "K", "2",
       "\0junk\r\n[D]\r\n\xff\xfe\r\nK=2\r\n"s},
      // CR alone ends the lines of a file from an old Mac editor.
      {"update keeps the CR", "[Main]\rMetric=0\r", "Main", "Metric", "1", "[Main]\rMetric=1\r"},
      {"new key after a CR line", "[Main]\rMetric=0\r", "Main", "X", "2",
       "[Main]\rMetric=0\rX=2\r\n"},
      {"new section after a CR line", "[Main]\rMetric=0\r", "D", "K", "v",
       "[Main]\rMetric=0\r\r\n[D]\r\nK=v\r\n"},
      {"new section after a CR blank line", "[Main]\rMetric=0\r\r", "D", "K", "v",
       "[Main]\rMetric=0\r\r[D]\r\nK=v\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    text.Set(c.section, c.key, c.value);
    EXPECT_EQ(text.Text(), c.after);
    EXPECT_EQ(text.Find(c.section, c.key), c.value);
    EXPECT_EQ(IniText(c.after).Find(c.section, c.key), c.value);
  }
}

// A file from an old Mac editor: CR alone ends each line, and the file is not one long line.
TEST(IniText, CrAloneEndsALineAsLfAndCrLfDo) {
  EXPECT_EQ(IniText("[Main]\rMetric=0\r[Defaults]\rFinal=3.650\r").Find("Defaults", "Final"),
            "3.650");
  EXPECT_EQ(
      IniText("[Main]\rMetric=0\n[Defaults]\r\nFinal=1\r\r\nGear1=2").Find("Defaults", "Gear1"),
      "2");
  EXPECT_EQ(IniText("[Main]\rMetric=0\r").Find("Main", "Metric"), "0");
  // Writes to such a file are in the Set table.
  IniText text("[D]\rA=1\rB=2\r");
  EXPECT_TRUE(text.Remove("D", "A"));
  EXPECT_EQ(text.Text(), "[D]\rB=2\r");
}

// Each kind of line end after lines of every length up to past a few words ends the line
// there, also a CR alone before an LF further on.
TEST(IniText, EveryLineEndAtEveryPlace) {
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    for (std::size_t length = 0; length <= 90; ++length) {
      const std::string value(length, '7');
      SCOPED_TRACE("line end " + std::to_string(end.size()) + " after " + std::to_string(length));
      const std::string text =
          "[S]" + end + "K=" + value + end + "J=1" + end + "[T]" + end + "L=" + value + "\rM=2\n";
      const IniText read(text);
      for (const auto& [section, key, expected] :
           {std::tuple{"S", "K", value}, {"S", "J", "1"}, {"T", "L", value}, {"T", "M", "2"}}) {
        EXPECT_EQ(read.Find(section, key), expected) << key;
      }
      // The line after the key keeps its place when the key changes, and its line end goes
      // with it when it is removed.
      const std::string rest = "J=1" + end + "[T]" + end + "L=" + value + "\rM=2\n";
      IniText changed(text);
      changed.Set("S", "K", "x");
      EXPECT_EQ(changed.Text(), "[S]" + end + "K=x" + end + rest);
      IniText removed(text);
      EXPECT_TRUE(removed.Remove("S", "K"));
      EXPECT_EQ(removed.Text(), "[S]" + end + rest);
    }
  }
}

struct DeleteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  std::optional<std::string> after;
};

TEST(IniText, RemoveTakesTheWholeLineOrReportsNothingToDo) {
  const std::vector<DeleteCase> cases = {
      {"middle key", "[D]\r\nA=1\r\nB=2\r\nC=3\r\n", "D", "b", "[D]\r\nA=1\r\nC=3\r\n"},
      {"last line without line end", "[D]\nA=1\nB=2", "D", "B", "[D]\nA=1\n"},
      {"absent key", "[D]\nA=1\n", "D", "B", std::nullopt},
      {"absent section", "[A]\nB=1\n", "D", "B", std::nullopt},
      {"empty text", "", "D", "B", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    EXPECT_EQ(text.Remove(c.section, c.key), c.after.has_value());
    EXPECT_EQ(text.Text(), c.after.value_or(c.before));
  }
}

TEST(IniText, RemoveSectionTakesItsLinesUpToTheNextSection) {
  const std::vector<DeleteCase> cases = {
      {"middle section", "[A]\r\nK=1\r\n\r\n[B]\r\nK=2\r\n; note\r\n\r\n[C]\r\nK=3\r\n", "b",
       nullptr, "[A]\r\nK=1\r\n\r\n[C]\r\nK=3\r\n"},
      {"last section and the blank lines before it", "[A]\nK=1\n\n\n[B]\nK=2\n", "B", nullptr,
       "[A]\nK=1\n"},
      {"first section, lines before it kept", "; top\n[A]\nK=1\n[B]\nK=2", "A", nullptr,
       "; top\n[B]\nK=2"},
      {"only the first of two of a name", "[A]\nK=1\n[B]\n[A]\nK=2\n", "A", nullptr,
       "[B]\n[A]\nK=2\n"},
      {"absent section", "[A]\nK=1\n", "B", nullptr, std::nullopt},
      {"empty text", "", "A", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    EXPECT_EQ(text.RemoveSection(c.section), c.after.has_value());
    EXPECT_EQ(text.Text(), c.after.value_or(c.before));
  }
}

TEST(IniText, SectionsAreNamedOnceInTheOrderTheyCome) {
  const IniText text("x=1\n[Main]\n[ B ]\nK=1\n;[C]\n[main]\n[D\n[E]junk\n");
  EXPECT_EQ(text.Sections(), (std::vector<std::string>{"Main", "B", "D", "E"}));
  EXPECT_TRUE(IniText().Sections().empty());
}

// A change touches only the table's own lines; the text it joins back must read, and take
// the next change, exactly as a fresh split of that text does, whatever the layout.
TEST(IniText, ChangedTableIsWhatAFreshSplitOfItsTextGives) {
  const std::vector<std::string> texts = {
      "",
      "[D]",
      "[D]\r\n",
      "[d]\nA=1\nB=2",
      "[D]\r\nA=1\r\nB=2\r\n\r\n[E]\r\nA=9\r\n",
      "[M]\r\nX=1\r\n\r\n[D]\r\nB = 1 \r\n;A=0\r\nA=\"2\"\r\n\r\n\r\n",
      "[D]\nA=1\n[D]\nB=2\n",
      "[D]\nA=1\na=2\nB=3\nb=4\n",
      "junk\0\xff\n[E]\nB=1\n"s,
      "; c\r\n[D]\r\n\r\n",
      "[D]\r\nB=1\r\n\r\n\r\nA=1\r\n\r\n",
      // CR on its own: line ends that a removal or a new section can join to the LF after them.
      "[D]\rB=1\n\nC=1\n",
      "[D]\rB=1\n\n",
      "[D]\rA=1\rB=1\n\n\n",
      "[M]\r[D]\rA=1\nB=2\r\n",
      "x\r[D]\rA=1\rB=2\r\n\n",
      "[M]\nK=1\r",
      "[D]\rA=1",
      "[D]\nA=1\nB=2",
      "[D]\nB=2",
      "[D]\nB=1\n  [E]\nA=1",
      "[D]\nx=a\nA2=1\n  a = 5\nb=1\nB=2\n",
      "[D]\r\tA=1\r \t\r\r",
      "[D]\nA=1\n   ",
      "[D]\n\n\n[E]\nA=1\n",
      "[D]\nN=0\n\n\r\n\r\r\n[E]\n",
      // Sections after the one changed, and names that come again, move with the lines.
      "[M]\nK=1\n[D]\nA=1\n[E]\nA=2\n[d]\nB=3\n[Z]\nM=4\n[N]\nK=5\n[e]\nA=6\n",
  };
  struct Edit {
    const char* section;
    const char* key;                   // nullptr: remove the section
    std::optional<std::string> value;  // nullopt: remove the key
  };
  const std::vector<std::vector<Edit>> lists = {
      {{"D", "A", "7"}, {"D", "X", "8"}, {"D", "C", ""}, {"D", "B", {}}, {"D", "N", "1"}},
      {{"D", "B", {}}, {"D", "N", "1"}, {"M", "K", ""}, {"D", "M", ""}},
      {{"Z", "N", "1"}, {"D", "A", {}}, {"Z", "M", "2"}},
      {{"D", "A", {}}, {"D", "B", {}}, {"D", "N", "1"}},
      {{"D", "b", "  spaced  "}, {"d", "a", ""}},
      // A key twice, a line end in a value or a name, names that are no plain names.
      {{"D", "A", "1"}, {"D", "a", {}}, {"D", "A", "2"}},
      {{"D", "A", "1\r\nB=5"}, {"D", "B", {}}, {"D", "N", "1"}},
      {{"N\nM", "K", "1"}, {"M", "K", "2"}},
      {{"D", " A", "1"}, {"D", "[E", "1"}, {"E", "A", "3"}, {"D", "A=B", "4"}},
      // Whole sections go, and new ones come where they were.
      {{"D", nullptr, {}}, {"D", "A", "1"}, {"E", nullptr, {}}, {"D", "B", "2"}},
      {{"M", nullptr, {}}, {"D", nullptr, {}}, {"Z", "N", "1"}, {"D", "A", {}}},
  };
  const char* probes[][2] = {{"D", "A"}, {"D", "B"}, {"D", "N"}, {"E", "A"},
                             {"M", "K"}, {"Z", "M"}, {"N", "K"}, {"D", "[E"}};
  for (std::size_t t = 0; t < texts.size(); ++t) {
    for (std::size_t l = 0; l < lists.size(); ++l) {
      SCOPED_TRACE("text " + std::to_string(t) + ", edits " + std::to_string(l));
      IniText changed(texts[t]);
      for (const Edit& edit : lists[l]) {
        IniText fresh(changed.Text());
        if (!edit.key) {
          EXPECT_EQ(changed.RemoveSection(edit.section), fresh.RemoveSection(edit.section));
        } else if (edit.value) {
          changed.Set(edit.section, edit.key, *edit.value);
          fresh.Set(edit.section, edit.key, *edit.value);
        } else {
          EXPECT_EQ(changed.Remove(edit.section, edit.key), fresh.Remove(edit.section, edit.key));
        }
        ASSERT_EQ(testing::PrintToString(changed.Text()), testing::PrintToString(fresh.Text()));
        const IniText split(changed.Text());
        for (const auto& [section, key] : probes) {
          EXPECT_EQ(changed.Find(section, key), split.Find(section, key)) << section << key;
          EXPECT_EQ(changed.HasSection(section), split.HasSection(section)) << section;
        }
        EXPECT_EQ(changed.Sections(), split.Sections());
      }
    }
  }
}

TEST(ParseIniFlag, WholeNumbersDecimalOrHexadecimal) {
  const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
      {"1", true},
      {"0", false},
      {"2", true},
      {"00", false},
      {"-1", true},
      {"+0", false},
      {" 1 ", true},
      {"0x0", false},
      {"0X0", false},
      {"0x1A", true},
      {"0Xff", true},
      {"-0x0", false},
      {"0x", {}},
      {"", {}},
      {"yes", {}},
      {"true", {}},
      {"1.0", {}},
      {"0xg", {}},
      {"12a", {}},
      {"- 1", {}},
      {"1 0", {}},
      {"x1", {}},
      {"$1", {}},
      {"+", {}},
      {"0\0"s, {}},
      {"000000000000000000000000000000", false},
      {"99999999999999999999999", true},
  };
  for (const auto& [text, flag] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(ParseIniFlag(text), flag);
  }
}

}  // namespace
}  // namespace ratiokit
