#include "cli/gear_set_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue/gear_set_lookup.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/csv_reader.h"

namespace ratiokit {
namespace {

using testing::Command;

TEST(GearSetList, TextShowsEachEntrysPathNameAndRatios) {
  const testing::Outcome run = Command({"--list-gear-sets"});
  EXPECT_EQ(run.status, kExitReport);
  const std::vector<std::string> lines = testing::Lines(run.out);
  ASSERT_EQ(lines.size(), GearSetCatalogue().size());
  const std::size_t nameColumn = lines[0].find("Ford Sierra");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const GearSet& e = GearSetCatalogue()[i];
    EXPECT_EQ(lines[i].rfind(GearSetPath(e) + "  ", 0), 0u) << lines[i];
    EXPECT_EQ(lines[i].find(e.name, GearSetPath(e).size()), nameColumn) << lines[i];
  }
  EXPECT_NE(run.out.find("Toyota W58 Standard"), std::string::npos);
  EXPECT_EQ(lines.back().substr(0, 16), "Caterham 6 Speed");
  EXPECT_EQ(lines.back().substr(lines.back().size() - 35), "2.690 2.010 1.590 1.320 1.130 1.000");
  // A four-speed box lists four ratios.
  EXPECT_EQ(lines[2].substr(lines[2].size() - 24), " 3.580 2.010 1.397 1.000");
}

TEST(GearSetList, JsonAndCsvCarryEverythingAboutEachEntry) {
  const testing::Outcome json = Command({"--list-gear-sets", "--format", "json"});
  const testing::Outcome csv = Command({"--format=csv", "--list-gear-sets"});
  ASSERT_EQ(json.status, kExitReport);
  ASSERT_EQ(csv.status, kExitReport);
  const nlohmann::json entries = nlohmann::json::parse(json.out);
  const testing::CsvRecords records = testing::ReadCsv(csv.out);
  const auto& catalogue = GearSetCatalogue();
  ASSERT_EQ(entries.size(), catalogue.size());
  ASSERT_EQ(records.size(), catalogue.size() + 1);
  EXPECT_EQ(records[0],
            (std::vector<std::string>{"maker", "path", "caption", "name", "name_to_type", "handler",
                                      "ratio1", "ratio2", "ratio3", "ratio4", "ratio5", "ratio6"}));
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const GearSet& e = catalogue[i];
    const nlohmann::json& j = entries[i];
    const std::vector<std::string>& r = records[i + 1];
    EXPECT_EQ(j["maker"], GearSetMaker(e));
    EXPECT_EQ(j["path"], GearSetPath(e));
    EXPECT_EQ(j["caption"], e.caption);
    EXPECT_EQ(j["name"], e.name);
    EXPECT_EQ(j["handler"], e.handler);
    ASSERT_EQ(j["ratios"].size(), 6u);
    for (std::size_t g = 0; g < 6; ++g) EXPECT_EQ(j["ratios"][g], e.ratios[g]);
    std::vector<std::string> fromJson = {j["maker"], j["path"],         j["caption"],
                                         j["name"],  j["name_to_type"], j["handler"]};
    for (const auto& ratio : j["ratios"]) fromJson.push_back(ratio);
    EXPECT_EQ(r, fromJson);
    // The name to type picks this entry and no other.
    const GearSetLookup lookup = LookUpGearSet(j["name_to_type"].get<std::string>());
    EXPECT_EQ(lookup.outcome, GearSetLookupOutcome::Found) << j["name_to_type"];
    EXPECT_EQ(lookup.entries.at(0), &e) << j["name_to_type"];
  }
}

TEST(GearSetList, NameToTypeIsTheShortestFormThatPicksTheEntry) {
  struct Case {
    const char* handler;
    const char* typed;
  };
  const Case cases[] = {
      {"mMenuW58Click", "W58 5 Spd"},
      {"mMenuT50StdClick", "Toyota T50 Standard"},
      {"mMenuBGHB4Click", "B4 Mexico Ultra Close 4 Spd"},
      {"mMenuT50QL1Click", "Quaife/Low 1st 5 Spd"},
      {"mMenuCosT5Click", "Cosworth T5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameToType(*FindGearSet(c.handler)), c.typed);
}

}  // namespace
}  // namespace ratiokit
