#include "catalogue/gear_set_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ratiokit {
namespace {

using Outcome = GearSetLookupOutcome;

// Keeps the order of the entries, so comparing the result with a list checks the order as well.
std::vector<std::string_view> Handlers(const GearSetLookup& lookup) {
  std::vector<std::string_view> handlers;
  for (const GearSet* e : lookup.entries) handlers.push_back(e->handler);
  return handlers;
}

TEST(GearSetLookup, EachNameFormWithoutRegardToCaseBlanksAndPunctuation) {
  struct Case {
    const char* typed;
    Outcome outcome;
    std::vector<std::string_view> handlers;
  };
  // A path may be shortened from the left at a slash and cut off at the right. "Quaife/Low 1st"
  // becomes quaifelow1st, which begins the tail "Quaife/Low 1st 5 Spd" of one entry, while "Low
  // 1st 5 Spd" alone is a tail of two.
  const Case cases[] = {
      {"mMenuW58Click", Outcome::Found, {"mMenuW58Click"}},
      {"MMENUW58CLICK", Outcome::Found, {"mMenuW58Click"}},
      {"Toyota W58 Standard", Outcome::Found, {"mMenuW58Click"}},
      {"toyota-w58_standard.", Outcome::Found, {"mMenuW58Click"}},
      {"W58 5 Spd", Outcome::Found, {"mMenuW58Click"}},
      {"w585spd", Outcome::Found, {"mMenuW58Click"}},
      {"Toyota/Gearboxes/W58 5 Spd", Outcome::Found, {"mMenuW58Click"}},
      {"  toyota / gearboxes / w58 5 spd  ", Outcome::Found, {"mMenuW58Click"}},
      {"Gearboxes/W58 5 Spd", Outcome::Found, {"mMenuW58Click"}},
      // Unique prefixes of each form.
      {"mMenuW58", Outcome::Found, {"mMenuW58Click"}},
      {"Toyota W58", Outcome::Found, {"mMenuW58Click"}},
      {"W58", Outcome::Found, {"mMenuW58Click"}},
      {"Toyota/Gearboxes/W58", Outcome::Found, {"mMenuW58Click"}},
      {"Caterham", Outcome::Found, {"mMenuCat6Click"}},
      // An exact fit wins over a longer form it begins.
      {"mMenuBGHE4Click", Outcome::Found, {"mMenuBGHE4Click"}},
      {"mMenuBGHE4", Outcome::Ambiguous, {"mMenuBGHE4Click", "mMenuBGHE4AClick"}},
      // Names and captions that several entries share.
      {"Ford Mexico BGH Ultra Close 4 Speed",
       Outcome::Ambiguous,
       {"mMenuBGHB4Click", "mMenuBGHB4AClick"}},
      {"toyota t50 quaife gearset", Outcome::Ambiguous, {"mMenuT50QL1Click", "mMenuT50QH1Click"}},
      {"Standard 5 Spd", Outcome::Ambiguous, {"mMenuT50StdClick", "MenuW50StdClick"}},
      {"Low 1st 5 Spd", Outcome::Ambiguous, {"mMenuT50QL1Click", "MenuW50L1Click"}},
      {"Quaife/Low 1st", Outcome::Found, {"mMenuT50QL1Click"}},
      {"W50 5 Spd/Low", Outcome::Found, {"MenuW50L1Click"}},
      {"T50 5 Spd/TRD", Outcome::Ambiguous, {"mMenuT50TRD1Click", "mMenuT50TRD2Click"}},
      // Punctuation that the captions and names spell differently.
      {"#33030-AE851", Outcome::Found, {"mMenuT50TRD1Click"}},
      {"Toyota T50 TRD #33030-AE851", Outcome::Found, {"mMenuT50TRD1Click"}},
      {"VW FN, 4T, FF, FO 5 Speed", Outcome::Found, {"mMenuVWFNClick"}},
      {"Volkswagen/FN,4T,FF,FO 5 Spd", Outcome::Found, {"mMenuVWFNClick"}},
      {"Mazda/MX5/Miata", Outcome::Found, {"mMenuMX5Click"}},
  };
  for (const Case& c : cases) {
    const GearSetLookup lookup = LookUpGearSet(c.typed);
    EXPECT_EQ(lookup.outcome, c.outcome) << c.typed;
    EXPECT_EQ(Handlers(lookup), c.handlers) << c.typed;
  }
}

TEST(GearSetLookup, UnknownNamesComeWithTheClosestEntriesNearestFirst) {
  struct Case {
    const char* typed;
    std::vector<std::string_view> first;  // the suggestions begin with these
    std::size_t count;                    // and are this many
  };
  const Case cases[] = {
      // One slip in a word of the name, the words in either order.
      {"Toyta W58", {"mMenuW58Click"}, 5},
      {"W58 Toyota", {"mMenuW58Click"}, 5},
      {"Toyota W58 Standrad", {"mMenuW58Click"}, 5},
      {"Nisan 300ZX", {"mMenu300ZXClick"}, 1},
      {"Catreham 6", {"mMenuCat6Click"}, 1},
      {"Sierra Tpye 9", {"mMenuSierra20T9Click", "mMenuSierra28T9Click"}, 5},
      // A slip that leaves a word of one letter, which begins other words.
      {"Sierra 2.0 Type 9/b 5 Spd", {"mMenuSierra20T9Click"}, 5},
      {"Sierra 2.8 Type 9/b 5 Spd", {"mMenuSierra28T9Click"}, 5},
      {"Ford Sierra Type 9/b 2.0 Standard", {"mMenuSierra20T9Click"}, 5},
      // One slip in the caption or the path.
      {"W58 5 Spf", {"mMenuW58Click"}, 5},
      {"Toyota/Gearbox/W58 5 Spd", {"mMenuW58Click"}, 5},
      // A slip that fits two entries as well names both, in menu order.
      {"W85", {"mMenuW55Click", "mMenuW58Click"}, 2},
      {"mMenuW85Click", {"mMenuW55Click", "mMenuW58Click"}, 5},
      // Of two entries one slip away, the one that is also one slip away as a whole.
      {"WY 5 Spd", {"mMenuVWAWYClick"}, 5},
      // Nothing near.
      {"xyzzy", {}, 0},
      {"xyz", {}, 0},
      {"", {}, 0},
      {"--- / ---", {}, 0},
      {"qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq", {}, 0},
  };
  for (const Case& c : cases) {
    const GearSetLookup lookup = LookUpGearSet(c.typed);
    EXPECT_EQ(lookup.outcome, Outcome::Unknown) << c.typed;
    std::vector<std::string_view> handlers = Handlers(lookup);
    EXPECT_EQ(handlers.size(), c.count) << c.typed;
    handlers.resize(std::min(handlers.size(), c.first.size()));
    EXPECT_EQ(handlers, c.first) << c.typed;
  }
}

// A slip a typist makes in a name or a caption (a letter left out, changed, added or
// swapped with the next, each kind in turn, at four places spread over the text) either
// still fits an entry or names the intended one among the suggestions, unless five or more
// entries are as close; and it names it first nearly always: the rest are slips in codes of
// two or three letters that make another code ("AUG" as "AG", which begins "AGS").
TEST(GearSetLookup, OneSlipInANameOrCaptionFindsTheIntendedEntry) {
  std::size_t unknown = 0, first = 0, slip = 0;
  for (const GearSet& e : GearSetCatalogue()) {
    for (const std::string_view text : {e.name, e.caption}) {
      // Entries that share the text are all intended.
      const auto intended = [&](const GearSet* other) {
        return other->name == text || other->caption == text;
      };
      for (std::size_t quarter = 0; quarter < 4; ++quarter) {
        std::size_t at = (text.size() * quarter + slip) / 4 % text.size();
        while (at < text.size() && GearSetKey(text.substr(at, 1)).empty()) ++at;
        if (at == text.size()) continue;
        std::string typed(text);
        switch (slip++ % 4) {
          case 0:
            typed.erase(at, 1);
            break;
          case 1:
            typed[at] = typed[at] == 'q' ? 'j' : 'q';
            break;
          case 2:
            typed.insert(at, "x");
            break;
          case 3:
            if (at + 1 < typed.size()) std::swap(typed[at], typed[at + 1]);
            break;
        }
        const GearSetLookup lookup = LookUpGearSet(typed);
        if (lookup.outcome != Outcome::Unknown) continue;
        ++unknown;
        const auto& named = lookup.entries;
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), intended) || named.size() == 5)
            << typed << " for " << e.handler;
        first += !named.empty() && intended(named.front());
      }
    }
  }
  EXPECT_GT(unknown, 600u);
  EXPECT_GE(first * 100, unknown * 98) << first << " of " << unknown;
}

// The ranking worked out the plain way, every table filled to its end: each entry's
// distance as a whole and word by word, the nearer first, the other after it, then the
// menu order.
std::size_t FullDistance(std::string_view a, std::string_view b) {
  static std::vector<std::vector<std::size_t>> d;
  d.assign(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::size_t FullCloseness(std::string_view typed, std::string_view form) {
  return std::min(FullDistance(typed, form), FullDistance(typed, form.substr(0, typed.size())));
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(text) + " ") {
    const std::string key = GearSetKey(std::string(1, c));
    if (!key.empty()) {
      word += key;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::vector<std::string_view> PlainClosest(const std::string& typed) {
  const std::string key = GearSetKey(typed);
  const std::size_t near = std::max<std::size_t>(1, key.size() / 3);
  std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::string_view>> scored;
  for (const GearSet& e : GearSetCatalogue()) {
    std::vector<std::string> texts = {std::string(e.handler), std::string(e.name)};
    const std::string path = GearSetPath(e);
    for (std::size_t from = 0; from != std::string::npos;) {
      texts.push_back(path.substr(from));
      const std::size_t slash = path.find('/', from);
      from = slash == std::string::npos ? slash : slash + 1;
    }
    std::size_t whole = near + 1;
    std::vector<std::string> entryWords;
    for (const std::string& text : texts) {
      whole = std::min(whole, FullCloseness(key, GearSetKey(text)));
      for (const std::string& w : Words(text)) entryWords.push_back(w);
    }
    std::size_t sum = 0;
    for (const std::string& word : Words(typed)) {
      std::size_t nearest = near + 1;
      for (const std::string& w : entryWords)
        nearest =
            std::min(nearest, word.size() > 1 ? FullCloseness(word, w) : FullDistance(word, w));
      sum = std::min(sum + nearest, near + 1);
    }
    const auto score = std::minmax(whole, sum);
    if (score.first <= near) scored.push_back({score, e.handler});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string_view> closest;
  for (std::size_t i = 0; i < scored.size() && i < 5; ++i) closest.push_back(scored[i].second);
  return closest;
}

// The look-up works out only what could be within reach; it must name the same entries
// as the plain ranking, near its limit and far past it alike.
TEST(GearSetLookup, TheClosestAreThoseOfThePlainRanking) {
  std::vector<std::string> typed = {"q",
                                    "zz",
                                    "w5q",
                                    "toyotagearboxesw58spdq",
                                    "58w5",
                                    "spd5 w58",
                                    "cossworth",
                                    "quaife/low 1st 5 spf",
                                    "1234567890",
                                    "mMenuW58ClickmMenuW58Click",
                                    std::string(80, 'w'),
                                    "a b c d e f g h i j k l m n o p"};
  std::size_t n = 0;
  for (std::size_t k = 0; k < GearSetCatalogue().size(); k += 3) {
    const GearSet& e = GearSetCatalogue()[k];
    std::string text = n % 2 ? std::string(e.name) : GearSetPath(e);
    const std::size_t at = n * 7 % text.size();
    text = n++ % 3 ? text.substr(0, at) + "qj" + text.substr(at + 1) : text.substr(at) + " x";
    typed.push_back(text);
  }
  std::size_t unknown = 0;
  for (const std::string& t : typed) {
    const GearSetLookup lookup = LookUpGearSet(t);
    if (lookup.outcome != Outcome::Unknown) continue;
    ++unknown;
    EXPECT_EQ(Handlers(lookup), PlainClosest(t)) << t;
  }
  EXPECT_GT(unknown, typed.size() / 2);
}

TEST(GearSetLookup, EveryEntryIsFoundByItsHandlerAndItsPath) {
  for (const GearSet& e : GearSetCatalogue()) {
    for (const std::string& typed : {std::string(e.handler), GearSetPath(e)}) {
      const GearSetLookup lookup = LookUpGearSet(typed);
      ASSERT_EQ(lookup.outcome, Outcome::Found) << typed;
      // Compares addresses, since an entry with the same name or ratios would not do. Found is
      // required even where a handler or path happens to begin a longer one.
      EXPECT_EQ(lookup.entries.front(), &e) << typed;
    }
  }
}

TEST(GearSetLookup, ANameIsFoundUnlessAnotherEntryCarriesItToo) {
  std::map<std::string, std::vector<const GearSet*>> byName;
  // Grouped by key and not by spelling, because names that differ only in case or punctuation are
  // the same to the look-up. Each group is in catalogue order, which the entries must follow too.
  for (const GearSet& e : GearSetCatalogue()) byName[GearSetKey(e.name)].push_back(&e);
  for (const GearSet& e : GearSetCatalogue()) {
    const GearSetLookup lookup = LookUpGearSet(e.name);
    const auto& sharing = byName[GearSetKey(e.name)];
    EXPECT_EQ(lookup.outcome, sharing.size() == 1 ? Outcome::Found : Outcome::Ambiguous) << e.name;
    EXPECT_EQ(lookup.entries, sharing) << e.name;
  }
}

TEST(SearchGearSets, ListsEveryEntryThatHoldsWhatIsTypedAnywhereInMenuOrder) {
  struct Case {
    const char* typed;
    std::vector<std::string_view> handlers;
  };
  const Case cases[] = {
      // Inside a name, a caption or a path, not only at its start.
      {"W58 Stand", {"mMenuW58Click"}},
      {"ae851", {"mMenuT50TRD1Click"}},
      {"Gearboxes/W5",
       {"MenuW50StdClick", "MenuW50L1Click", "MenuW50M1Click", "MenuW50H1Click", "mMenuW55Click",
        "mMenuW57Click", "mMenuW58Click", "mMenuW59Click"}},
      // Without regard to case, blanks and punctuation.
      {"  w 5 8 ", {"mMenuW58Click"}},
      // Nothing to compare, or nothing that holds it.
      {"", {}},
      {" -/ ", {}},
      {"qqqq", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> found;
    for (const GearSet* e : SearchGearSets(c.typed)) found.push_back(e->handler);
    EXPECT_EQ(found, c.handlers) << c.typed;
  }
}

TEST(SearchGearSets, FindsEachEntryByAnyPartOfItsPathAndTheOwnSetsAfterTheBuiltIn) {
  for (const GearSet& e : GearSetCatalogue()) {
    const std::string path = GearSetPath(e);
    const std::string middle = path.substr(path.size() / 3, path.size() / 3 + 1);
    const std::vector<const GearSet*> found = SearchGearSets(middle);
    EXPECT_NE(std::find(found.begin(), found.end(), &e), found.end()) << middle;
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << middle;
  }
  const GearSet own[] = {{"My Gear Sets", "Track W58", "", "Track W58", {"3.1"}}};
  const std::vector<const GearSet*> found = SearchGearSets("w58", own);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front()->handler, "mMenuW58Click");
  EXPECT_EQ(found.back(), &own[0]);
}

TEST(GearSetKey, KeepsLettersInLowerCaseAndDigits) {
  EXPECT_EQ(GearSetKey("Toyota/Gearboxes/W58 5 Spd"), "toyotagearboxesw585spd");
  // Digits on both sides of a dropped character run together, so "1:1 5th" becomes 115th. The last
  // two bytes are one accented letter in UTF-8, and both are dropped.
  EXPECT_EQ(GearSetKey("Sierra Sequential 1:1 5th, O/D #3 \xc3\xa9"), "sierrasequential115thod3");
  EXPECT_EQ(GearSetKey(" \t-_.,/&"), "");
}

}  // namespace
}  // namespace ratiokit
