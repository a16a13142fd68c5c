#include "catalogue/gear_set_lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ratiokit {
namespace {

using Outcome = GearSetLookupOutcome;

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

TEST(GearSetLookup, UnknownNamesComeWithTheClosestEntries) {
  struct Case {
    const char* typed;
    std::vector<std::string_view> handlers;
  };
  const Case cases[] = {
      {"W58 5 Spf", {"mMenuW58Click"}},
      {"mMenuW85Click", {"mMenuW55Click", "mMenuW58Click"}},
      {"Toyota/Gearbox/W58 5 Spd", {"mMenuW58Click"}},
      {"Nisan 300ZX", {"mMenu300ZXClick"}},
      {"Catreham 6", {"mMenuCat6Click"}},
      {"xyzzy", {}},
      {"xyz", {}},
      {"W85", {"mMenuW55Click", "mMenuW58Click"}},
      {"", {}},
      {"--- / ---", {}},
  };
  for (const Case& c : cases) {
    const GearSetLookup lookup = LookUpGearSet(c.typed);
    EXPECT_EQ(lookup.outcome, Outcome::Unknown) << c.typed;
    EXPECT_EQ(Handlers(lookup), c.handlers) << c.typed;
  }
  // A slip that fits several entries equally well names them all, in menu order.
  const GearSetLookup near = LookUpGearSet("Toyota W5 Standrd");
  EXPECT_EQ(near.outcome, Outcome::Unknown);
  EXPECT_GE(near.entries.size(), 2u);
  EXPECT_LE(near.entries.size(), 5u);
}

TEST(GearSetLookup, EveryEntryIsFoundByItsHandlerAndItsPath) {
  for (const GearSet& e : GearSetCatalogue()) {
    for (const std::string& typed : {std::string(e.handler), GearSetPath(e)}) {
      const GearSetLookup lookup = LookUpGearSet(typed);
      ASSERT_EQ(lookup.outcome, Outcome::Found) << typed;
      EXPECT_EQ(lookup.entries.front(), &e) << typed;
    }
  }
}

TEST(GearSetLookup, ANameIsFoundUnlessAnotherEntryCarriesItToo) {
  std::map<std::string, std::vector<const GearSet*>> byName;
  for (const GearSet& e : GearSetCatalogue()) byName[GearSetKey(e.name)].push_back(&e);
  for (const GearSet& e : GearSetCatalogue()) {
    const GearSetLookup lookup = LookUpGearSet(e.name);
    const auto& sharing = byName[GearSetKey(e.name)];
    EXPECT_EQ(lookup.outcome, sharing.size() == 1 ? Outcome::Found : Outcome::Ambiguous) << e.name;
    EXPECT_EQ(lookup.entries, sharing) << e.name;
  }
}

TEST(GearSetKey, KeepsLettersInLowerCaseAndDigits) {
  EXPECT_EQ(GearSetKey("Toyota/Gearboxes/W58 5 Spd"), "toyotagearboxesw585spd");
  EXPECT_EQ(GearSetKey("Sierra Sequential 1:1 5th, O/D #3 \xc3\xa9"), "sierrasequential115thod3");
  EXPECT_EQ(GearSetKey(" \t-_.,/&"), "");
}

}  // namespace
}  // namespace ratiokit
