// A search for the best final drive on a thread of its own, for a window that must stay
// responsive: its progress can be read and it can be cancelled at any time.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "car/car_parameters.h"
#include "car/final_drive_solver.h"
#include "car/solve_texts.h"
#include "catalogue/own_gear_set.h"

namespace ratiokit {

struct SearchRequest {
  SolveInputs inputs;
  SolveTarget target;
  FinalDriveRange range;
  bool gearSets = false;                  // every gear set, each with its best final drive
  std::string enteredName;                // what the gears entered are called among the sets
  std::size_t shown = kFinalDrivesShown;  // final drives kept: the best and the next few
  // The user's own gear sets, searched after the built-in ones; none when null.
  std::shared_ptr<const OwnGearSets> ownSets;
};

// The search of the form's gears, tyre and RPM limit with the car.
SearchRequest SearchRequestOf(const MainFormLogic& form, const CarInputs& car,
                              const SolveTarget& target, FinalDriveRange range, bool gearSets);

// What keeps the search from running: the cruise needs the gears alone, every other
// figure the car, which must be able to run on the form's gears, unless other gear sets
// may suit it where these do not.
std::optional<CarProblem> SearchProblem(const MainFormLogic& form, const CarInputs& car,
                                        const SolveTarget& target, bool gearSets);

// Whether the answer of a search of `searched` holds for `now` too: the same tyre, RPM
// limit, units and car, and with `gears` the same gears.
bool SameSearchInputs(const SolveInputs& searched, const SolveInputs& now, bool gears);

struct SearchResult {
  SolveTexts texts;
  // Behind each row of the texts, best first.
  std::vector<FinalDriveResult> finalDrives;
  std::vector<GearSetResult> gearSets;
  // Where the entries of the user's own sets among `gearSets` live.
  std::shared_ptr<const OwnGearSets> ownSets;
};

// The search at once, on the calling thread.
SearchResult Search(const SearchRequest& request, unsigned threads,
                    SolveProgress* progress = nullptr);

// The search a share at a time on the calling thread, for a face with one thread that must
// stay responsive between the shares (a page): the same result as Search, or nothing once
// cancelled.
class SteppedSearch {
 public:
  explicit SteppedSearch(SearchRequest request);

  // Up to `sets` more gear sets searched (a search over the final drives alone is done in one
  // step); true once finished.
  bool Step(std::size_t sets);
  // The share done, 0 to 1.
  double Progress() const;
  void Cancel() { cancelled_ = true; }
  bool Finished() const { return cancelled_ || result_.has_value(); }
  // Once finished: the result, or nothing when it was cancelled.
  const std::optional<SearchResult>& Result() const { return result_; }

 private:
  SearchRequest request_;
  std::vector<GearSetResult> sets_;
  std::size_t next_ = 0;
  bool cancelled_ = false;
  std::optional<SearchResult> result_;
};

class SolveJob {
 public:
  // Starts the search on a thread of its own, spread over `threads` workers.
  explicit SolveJob(SearchRequest request, unsigned threads);
  ~SolveJob();  // cancels the search and waits for its workers
  SolveJob(const SolveJob&) = delete;
  SolveJob& operator=(const SolveJob&) = delete;

  // The share done, 0 to 1.
  double Progress() const;
  void Cancel() { progress_.cancel = true; }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // False where the platform has no threads: the search then ran in the constructor.
  bool OnItsOwnThread() const { return thread_.joinable(); }
  // Once finished: the result, or nothing when it was cancelled.
  const std::optional<SearchResult>& Result() const { return result_; }

 private:
  SearchRequest request_;
  SolveProgress progress_;
  std::optional<SearchResult> result_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace ratiokit
