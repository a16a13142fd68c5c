// The search as the window runs it: on a thread of its own, followed and cancelled.
#include "car/solve_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "car/solve_texts.h"
#include "catalogue/gear_set.h"
#include "tests/car/car_fixture.h"

namespace ratiokit {
namespace {

// The -test1 car without its final drive, which is what the search looks for. The sixth gear is
// blank, as only five are used. The target must be one that ParseSolveTarget accepts, since its
// result is dereferenced at once.
SearchRequest Test1Request(const char* target, bool gearSets, FinalDriveRange range) {
  SearchRequest request;
  request.inputs.gearTexts = {"3.462", "1.950", "1.393", "1.061", "0.878", ""};
  request.inputs.circumference = 1.8318627;
  request.inputs.rpmLimit = 6500;
  request.inputs.car = TypicalCar();
  request.target = *ParseSolveTarget(target);
  request.range = range;
  request.gearSets = gearSets;
  request.enteredName = "Entered";
  return request;
}

// Polls until the job has ended, whether by finishing or by being cancelled, so the caller still
// has to check for a result.
void WaitFor(const SolveJob& job) {
  // A hang fails the test by its time limit.
  while (!job.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(SolveJob, GivesWhatTheSearchGivesWithTheRowsBehindItsTexts) {
  for (const bool gearSets : {false, true}) {
    SCOPED_TRACE(gearSets ? "gear sets" : "final drives");
    // A narrow range keeps the grid small, as the whole search runs twice for each kind.
    const SearchRequest request = Test1Request("100", gearSets, {3500, 3600});
    SolveJob job(request, 2);
    WaitFor(job);
    ASSERT_TRUE(job.Result());
    const SearchResult& result = *job.Result();
    EXPECT_EQ(job.Progress(), 1);
    // The job has two workers and this search one, so equal rows also show that the split of the
    // work does not affect the answer.
    const SearchResult direct = Search(request, 1);
    EXPECT_EQ(result.texts.rows.size(), direct.texts.rows.size());
    for (std::size_t i = 0; i < result.texts.rows.size(); ++i) {
      EXPECT_EQ(result.texts.rows[i].finalDrive, direct.texts.rows[i].finalDrive);
      EXPECT_EQ(result.texts.rows[i].value, direct.texts.rows[i].value);
    }
    if (gearSets) {
      // One more than the catalogue, for the gears entered in the form. That set has no catalogue
      // entry, so its pointer is null, and it is recognised by the name given in the request.
      ASSERT_EQ(result.gearSets.size(), GearSetCatalogue().size() + 1);
      EXPECT_EQ(result.texts.rows.size(), result.gearSets.size());
      for (const GearSetResult& set : result.gearSets)
        EXPECT_EQ(set.entry == nullptr, set.name == "Entered") << set.name;
    } else {
      // The best and the next few, each behind its row.
      ASSERT_EQ(result.finalDrives.size(), request.shown);
      for (std::size_t i = 0; i < result.finalDrives.size(); ++i)
        EXPECT_EQ(FinalDriveText(result.finalDrives[i].finalDrive),
                  result.texts.rows[i].finalDrive);
    }
  }
}

TEST(SolveJob, CancelledItEndsWithoutAResult) {
  // Every gear set over the whole grid on one worker: far longer than the test waits.
  SolveJob job(Test1Request("quarter-mile", true, {}), 1);
  // Without a thread the constructor has already done the whole search, so there would be a result
  // and nothing left to cancel.
  if (!job.OnItsOwnThread()) GTEST_SKIP() << "no threads: the search ran to its end at once";
  job.Cancel();
  WaitFor(job);
  EXPECT_FALSE(job.Result());
  EXPECT_LT(job.Progress(), 1);
}

TEST(SteppedSearch, GivesWhatTheSearchGivesAShareAtATime) {
  const struct {
    const char* target;
    bool gearSets;
    std::size_t step;  // gear sets a step
  } cases[] = {
      {"100", true, 1},          {"quarter-mile", true, 7},
      {"top-speed", true, 1000}, {"cruise=100@2500", true, 3},
      {"100", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target + std::string(c.gearSets ? " over the sets" : ""));
    const SearchRequest request = Test1Request(c.target, c.gearSets, {3500, 3600});
    SteppedSearch search(request);
    EXPECT_EQ(search.Progress(), 0);
    std::size_t steps = 0;
    double before = 0;
    // Step returns true once the search has ended, so the body sees only unfinished states, where
    // progress must rise each time and stay below 1.
    while (!search.Step(c.step)) {
      ++steps;
      EXPECT_GT(search.Progress(), before);
      EXPECT_LT(search.Progress(), 1);
      before = search.Progress();
    }
    const std::size_t sets = GearSetCatalogue().size() + 1;
    // The last call returns true and is not counted. Ten sets at three a step would take four
    // calls and count three, which is (10 - 1) / 3. Without gear sets the first call does
    // everything.
    EXPECT_EQ(steps, c.gearSets ? (sets - 1) / c.step : 0);
    EXPECT_EQ(search.Progress(), 1);
    ASSERT_TRUE(search.Result());
    const SearchResult& result = *search.Result();
    const SearchResult direct = Search(request, 2);
    EXPECT_EQ(SolveLines(result.texts), SolveLines(direct.texts));
    ASSERT_EQ(result.gearSets.size(), direct.gearSets.size());
    // Compares the entry pointers, so the sets must be the same ones in the same order, not merely
    // print alike.
    for (std::size_t i = 0; i < result.gearSets.size(); ++i)
      EXPECT_EQ(result.gearSets[i].entry, direct.gearSets[i].entry);
    ASSERT_EQ(result.finalDrives.size(), direct.finalDrives.size());
    for (std::size_t i = 0; i < result.finalDrives.size(); ++i)
      EXPECT_EQ(result.finalDrives[i].finalDrive, direct.finalDrives[i].finalDrive);
    // Done is done: a further step changes nothing.
    EXPECT_TRUE(search.Step(1));
    EXPECT_EQ(SolveLines(search.Result()->texts), SolveLines(direct.texts));
  }
}

TEST(SteppedSearch, CancelledItEndsWithoutAResult) {
  SteppedSearch search(Test1Request("100", true, {3500, 3600}));
  // Two sets are done and more remain, so the cancel lands in the middle of the search.
  EXPECT_FALSE(search.Step(2));
  search.Cancel();
  // Cancelling ends the search at once, with no further step needed. Step then returns true
  // although there is no result, so true means ended, not succeeded, and Result has to be checked.
  EXPECT_TRUE(search.Finished());
  EXPECT_TRUE(search.Step(1));
  EXPECT_FALSE(search.Result());
}

}  // namespace
}  // namespace ratiokit
