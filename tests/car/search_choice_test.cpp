// What a Best Final Drive form's choices ask for, and the status line of the answer.
#include "car/search_choice.h"

#include <gtest/gtest.h>

#include "tests/car/car_fixture.h"
#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

// A -test1 form with its report already calculated. The view is declared before the form because
// members are built in that order and the form is constructed from it.
struct Test1Form {
  testing::RecordingView view;
  MainFormLogic form{view};
  Test1Form() {
    testing::TypeTest1(form);
    form.CalcBtnClick();
  }
};

TEST(SearchFor, TakesTheChoicesOrSaysWhyNot) {
  const char* kNoReport = "Press Calculate first.";
  const struct {
    const char* name;
    // Fields left out keep their defaults. An empty choice asks for the time to 100 in a metric
    // form.
    SearchChoice choice;
    bool calculated;
    bool withCar;
    std::string why;  // empty: a search, with `target`
    std::string target;
  } cases[] = {
      {"to speed", {}, true, true, "", "100"},
      {"over distance", {FinalDriveGoal::OverDistance}, true, true, "", "400m"},
      {"top speed", {FinalDriveGoal::TopSpeed}, true, true, "", "top-speed"},
      {"cruise, trimmed",
       {FinalDriveGoal::Cruise, " 110 ", "2800 "},
       true,
       false,
       "",
       "cruise=110@2800"},
      {"cruise at 0 RPM",
       {FinalDriveGoal::Cruise, "100", "0"},
       true,
       true,
       "The cruise needs a speed and an RPM above 0.",
       ""},
      {"range the wrong way",
       {FinalDriveGoal::ToSpeed, "100", "2500", "4.5", "3.0"},
       true,
       true,
       "The range needs two final drives above 0 and below 1001, of at most three decimals, "
       "the lower first.",
       ""},
      {"four decimals",
       {FinalDriveGoal::ToSpeed, "100", "2500", "3.0001", "4"},
       true,
       true,
       "The range needs two final drives above 0 and below 1001, of at most three decimals, "
       "the lower first.",
       ""},
      {"no report", {}, false, true, kNoReport, ""},
      // The run needs the car; the cruise does not.
      {"no car", {}, true, false, "Engine curve: no engine curve.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingView view;
    // A new form for each case, so that no report from an earlier case can satisfy the one that
    // expects none.
    MainFormLogic form{view};
    testing::TypeTest1(form);
    if (c.calculated) form.CalcBtnClick();
    const CarInputs car = c.withCar ? TypicalCar() : CarInputs();
    const std::variant<SearchRequest, std::string> asked =
        SearchFor(form, car, c.choice, kNoReport);
    if (!c.why.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(asked));
      // rfind from position 0 can match only at the start, so this is a prefix test and the
      // message may go on after it.
      EXPECT_EQ(std::get<std::string>(asked).rfind(c.why, 0), 0u) << std::get<std::string>(asked);
      continue;
    }
    // The streamed std::get runs only when the assertion fails, when the variant does hold the
    // string. On success it would throw.
    ASSERT_TRUE(std::holds_alternative<SearchRequest>(asked)) << std::get<std::string>(asked);
    const SearchRequest& request = std::get<SearchRequest>(asked);
    EXPECT_EQ(request.target.text, c.target);
    // None of the successful cases gives a range, so these are the bounds that blank range fields
    // stand for.
    EXPECT_EQ(request.range.low, 2000);
    EXPECT_EQ(request.range.high, 6500);
    EXPECT_EQ(request.inputs.gearTexts[0], "3.462");
  }
}

TEST(SearchFor, GoalsFollowTheUnits) {
  Test1Form metric;
  // Switching units leaves the standing report as it was, so Calculate is pressed again before the
  // search is asked for. The same empty choice then means 60 mph instead of 100 km/h.
  metric.form.PickUnitItem(kImperialItem);
  metric.form.CalcBtnClick();
  const auto asked = SearchFor(metric.form, TypicalCar(), {}, "");
  ASSERT_TRUE(std::holds_alternative<SearchRequest>(asked));
  EXPECT_EQ(std::get<SearchRequest>(asked).target.text, "60");
  // The names are indexed in the order of the goals, to speed first and over distance second, and
  // the argument is true for metric.
  EXPECT_EQ(FinalDriveGoalNames(false)[1], "The quickest over the quarter mile");
  EXPECT_EQ(FinalDriveGoalNames(true)[0], "The quickest to 100 km/h");
}

// The status is made from the first row alone, so the rows must arrive best first. The gear set's
// name is put in front only when gearSets is set.
TEST(SearchStatus, NamesTheBestOrSaysNoneGetsThere) {
  SolveTexts texts{false, "0-100 Km/h", "s", {{"", "3.900", "6.12"}, {"", "4.100", "6.20"}}};
  EXPECT_EQ(SearchStatus(texts), "Best: 3.900 gives 6.12 s");
  texts.gearSets = true;
  texts.rows[0].gearSet = "Toyota W58 Standard";
  EXPECT_EQ(SearchStatus(texts), "Best: Toyota W58 Standard, 3.900 gives 6.12 s");
  // The second row still holds 6.20, yet an empty value in the first is enough to say that nothing
  // gets there.
  texts.rows[0].value.clear();
  EXPECT_EQ(SearchStatus(texts), "No final drive of the range gets there.");
}

}  // namespace
}  // namespace ratiokit
