#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "car/final_drive_solver.h"
#include "catalogue/gear_set.h"
#include "tests/car/car_fixture.h"

namespace ratiokit {
namespace {

SolveInputs Test1Inputs(CarInputs car = TypicalCar()) {
  SolveInputs inputs;
  inputs.gearTexts = {"3.462", "1.950", "1.393", "1.061", "0.878", ""};
  inputs.circumference = 1.8318627;
  inputs.rpmLimit = 6500;
  inputs.car = std::move(car);
  return inputs;
}

// The best of the range tried one final drive at a time, as a user would.
FinalDriveResult BruteForce(const SolveInputs& inputs, const std::vector<std::string>& gears,
                            const SolveTarget& target, FinalDriveRange range) {
  FinalDriveResult best{0, std::nullopt};
  for (int f = range.low; f <= range.high; ++f) {
    const std::optional<double> value = FigureFor(inputs, gears, f, target);
    if (!value) continue;
    const double key = target.kind == SolveTarget::Kind::Cruise ? -std::fabs(*value - target.rpm)
                       : target.kind == SolveTarget::Kind::TopSpeed ? *value
                                                                    : -*value;
    const double bestKey = !best.value ? 0
                           : target.kind == SolveTarget::Kind::Cruise
                               ? -std::fabs(*best.value - target.rpm)
                           : target.kind == SolveTarget::Kind::TopSpeed ? *best.value
                                                                        : -*best.value;
    if (!best.value || key > bestKey) best = {f, value};
  }
  return best;
}

TEST(SolveFinalDrive, AgreesWithABruteForceSearchOverTheGrid) {
  const SolveInputs inputs = Test1Inputs();
  for (const char* target : {"100", "quarter-mile", "top-speed", "cruise=100@2500", "60"}) {
    const SolveTarget t = *ParseSolveTarget(target);
    const std::vector<FinalDriveResult> solved = SolveFinalDrive(inputs, t, {}, 1);
    const FinalDriveResult best = BruteForce(inputs, inputs.gearTexts, t, {});
    ASSERT_FALSE(solved.empty());
    EXPECT_EQ(solved.front().finalDrive, best.finalDrive) << target;
    EXPECT_EQ(solved.front().value, best.value) << target;
    if (t.kind != SolveTarget::Kind::Cruise) {
      EXPECT_EQ(solved.size(), 4501u) << target;
    }
  }
}

TEST(SolveFinalDrive, RanksTheQuickestFirstOnAnyNumberOfThreads) {
  const SolveInputs inputs = Test1Inputs();
  const SolveTarget t = *ParseSolveTarget("100");
  const FinalDriveRange range{3500, 4200};
  const std::vector<FinalDriveResult> one = SolveFinalDrive(inputs, t, range, 1);
  const std::vector<FinalDriveResult> many = SolveFinalDrive(inputs, t, range, 4);
  ASSERT_EQ(one.size(), 701u);
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].finalDrive, many[i].finalDrive);
    EXPECT_EQ(one[i].value, many[i].value);
    if (i > 0) {
      EXPECT_LE(*one[i - 1].value, *one[i].value);
      if (*one[i - 1].value == *one[i].value) {
        EXPECT_LT(one[i - 1].finalDrive, one[i].finalDrive);
      }
    }
  }
}

TEST(SolveFinalDrive, FindsTheCruiseInClosedForm) {
  SolveInputs inputs = Test1Inputs(CarInputs{});  // the cruise needs no car
  const SolveTarget t = *ParseSolveTarget("cruise=100@2500");
  const std::vector<FinalDriveResult> solved = SolveFinalDrive(inputs, t);
  ASSERT_FALSE(solved.empty());
  // 2500 RPM at 100 km/h in 5th: final drive = 2500 x C / (60 x v x 0.878).
  const double exact = 2500 * 1.8318627 / (60 * (100 / 3.6) * 0.878);
  EXPECT_NEAR(solved.front().finalDrive / 1000.0, exact, 0.0005 + 1e-12);
  EXPECT_NEAR(*solved.front().value, 2500, 1);
  // A cruise outside the range ends at its nearest end.
  const std::vector<FinalDriveResult> low =
      SolveFinalDrive(inputs, *ParseSolveTarget("cruise=100@900"));
  EXPECT_EQ(low.front().finalDrive, 2000);
}

TEST(SolveGearSet, RanksEveryGearSetByItsBestFinalDrive) {
  const SolveInputs inputs = Test1Inputs();
  const SolveTarget t = *ParseSolveTarget("100");
  const FinalDriveRange range{3500, 3600};
  const std::vector<GearSetResult> sets = SolveGearSet(inputs, "Entered", t, range, 3);
  ASSERT_EQ(sets.size(), GearSetCatalogue().size() + 1);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const FinalDriveResult best = BruteForce(inputs, sets[i].gearTexts, t, range);
    EXPECT_EQ(sets[i].best.finalDrive, best.finalDrive) << sets[i].name;
    EXPECT_EQ(sets[i].best.value, best.value) << sets[i].name;
    if (i > 0 && sets[i].best.value) {
      EXPECT_LE(*sets[i - 1].best.value, *sets[i].best.value);
    }
  }
}

TEST(SolveGearSet, TakesTheUsersOwnSetsAfterTheBuiltInOnes) {
  const SolveInputs inputs = Test1Inputs();
  const SolveTarget t = *ParseSolveTarget("100");
  const FinalDriveRange range{3600, 3650};
  GearSet mine{"My Gear Sets", "Close box", "", "Close box", {}};
  const std::string_view gears[] = {"2.900", "1.900", "1.400", "1.100", "0.900"};
  std::copy(std::begin(gears), std::end(gears), mine.ratios.begin());
  const std::vector<GearSet> own = {mine};
  const std::vector<GearSetResult> sets =
      SolveGearSet(inputs, "Entered", t, range, 2, nullptr, own);
  ASSERT_EQ(sets.size(), GearSetCatalogue().size() + 2);
  const auto found = std::find_if(sets.begin(), sets.end(),
                                  [](const GearSetResult& set) { return set.name == "Close box"; });
  ASSERT_NE(found, sets.end());
  EXPECT_EQ(found->entry, &own.front());
  EXPECT_EQ(found->gearTexts, (std::vector<std::string>(std::begin(gears), std::end(gears))));
  const FinalDriveResult best = BruteForce(inputs, found->gearTexts, t, range);
  EXPECT_EQ(found->best.finalDrive, best.finalDrive);
  EXPECT_EQ(found->best.value, best.value);
}

// Built-in boxes share stored names (two "BGH 2.8 Sporting Close" boxes of other
// ratios), and an own set may take a built-in's name and caption: each row must still say
// which box it is, as the box is picked.
TEST(SolveGearSet, NamesSetsThatShareANameByTheirCaptionOrElseTheirPath) {
  const GearSet& builtIn = GearSetCatalogue().front();
  GearSet twin = builtIn;
  twin.menu = "My Gear Sets/Copies";
  twin.handler = "";
  const std::vector<GearSet> own = {twin};
  const std::vector<GearSetResult> sets = SolveGearSet(
      Test1Inputs(), "Entered", *ParseSolveTarget("100"), {3600, 3600}, 2, nullptr, own);
  std::set<std::string> names;
  for (const GearSetResult& set : sets) {
    EXPECT_TRUE(names.insert(set.name).second) << set.name << " names two rows";
    if (set.entry == &builtIn) {
      EXPECT_EQ(set.name, GearSetPath(builtIn));
    }
    if (set.entry == &own.front()) {
      EXPECT_EQ(set.name, "My Gear Sets/Copies/" + std::string(builtIn.caption));
    }
  }
  const auto named = [&](std::string_view name) {
    return std::count_if(sets.begin(), sets.end(),
                         [&](const GearSetResult& set) { return set.name == name; });
  };
  EXPECT_EQ(named("E6 Sierra 2.8 Sporting Close 5 Spd"), 1);
  EXPECT_EQ(named("E6a Sierra 2.8 Sporting Close 5 Spd"), 1);
  EXPECT_EQ(named("Ford Sierra Type 9/N BGH 2.8 Sporting Close 5 Speed"), 0);
  // A name no other set has stays as it is stored.
  EXPECT_EQ(named("Toyota W58 Standard"), 1);
}

TEST(SolveTargets, AreReadFromTheirNames) {
  const struct {
    const char* text;
    SolveTarget::Kind kind;
    double speed, distance, rpm;
  } good[] = {
      {"100", SolveTarget::Kind::ToSpeed, 100, 0, 0},
      {"62.5", SolveTarget::Kind::ToSpeed, 62.5, 0, 0},
      {"400m", SolveTarget::Kind::OverDistance, 0, 400, 0},
      {"quarter-mile", SolveTarget::Kind::OverDistance, 0, 402.336, 0},
      {"mile", SolveTarget::Kind::OverDistance, 0, 1609.344, 0},
      {"top-speed", SolveTarget::Kind::TopSpeed, 0, 0, 0},
      {"cruise=100@2500", SolveTarget::Kind::Cruise, 100, 0, 2500},
  };
  for (const auto& g : good) {
    const std::optional<SolveTarget> t = ParseSolveTarget(g.text);
    ASSERT_TRUE(t) << g.text;
    EXPECT_EQ(t->kind, g.kind) << g.text;
    EXPECT_EQ(t->speed, g.speed) << g.text;
    EXPECT_EQ(t->distance, g.distance) << g.text;
    EXPECT_EQ(t->rpm, g.rpm) << g.text;
  }
  for (const char* bad : {"", "0", "-100", "+100", "fast", "cruise=100", "cruise=0@2000", "1e2"})
    EXPECT_FALSE(ParseSolveTarget(bad)) << bad;
}

TEST(FinalDriveRanges, AreTwoRisingFinalDrivesOfThreeDecimals) {
  const struct {
    const char* text;
    int low, high;
  } good[] = {{"3.2:4.8", 3200, 4800}, {"3:4", 3000, 4000}, {"3.651:3.651", 3651, 3651}};
  for (const auto& g : good) {
    const std::optional<FinalDriveRange> range = ParseFinalDriveRange(g.text);
    ASSERT_TRUE(range) << g.text;
    EXPECT_EQ(range->low, g.low);
    EXPECT_EQ(range->high, g.high);
  }
  for (const char* bad : {"", "3.2", "4:3", "0:3", "3.2345:4", ":4", "3:x", "-1:2"})
    EXPECT_FALSE(ParseFinalDriveRange(bad)) << bad;
  EXPECT_EQ(FinalDriveText(3651), "3.651");
  EXPECT_EQ(FinalDriveText(4005), "4.005");
}

}  // namespace
}  // namespace ratiokit
