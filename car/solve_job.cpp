#include "car/solve_job.h"

#include <system_error>

#include "car/gearing.h"

namespace ratiokit {

SearchRequest SearchRequestOf(const MainFormLogic& form, const CarInputs& car,
                              const SolveTarget& target, FinalDriveRange range, bool gearSets) {
  SearchRequest request;
  request.inputs = SolveInputsOf(form, car);
  request.target = target;
  request.range = range;
  request.gearSets = gearSets;
  request.enteredName = form.GearSetName();
  return request;
}

std::optional<CarProblem> SearchProblem(const MainFormLogic& form, const CarInputs& car,
                                        const SolveTarget& target, bool gearSets) {
  if (target.kind == SolveTarget::Kind::Cruise) return std::nullopt;
  std::variant<CarParameters, CarProblem> resolved = ResolveCar(car, GearingOf(form));
  const CarProblem* problem = std::get_if<CarProblem>(&resolved);
  if (!problem || (!problem->input && gearSets)) return std::nullopt;
  return *problem;
}

bool SameSearchInputs(const SolveInputs& searched, const SolveInputs& now, bool gears) {
  if (gears && searched.gearTexts != now.gearTexts) return false;
  if (searched.circumference != now.circumference || searched.rpmLimit != now.rpmLimit ||
      searched.metric != now.metric)
    return false;
  for (const CarInputName& name : CarInputNames())
    if (StoredCarInput(searched.car, name.input) != StoredCarInput(now.car, name.input))
      return false;
  return true;
}

SearchResult Search(const SearchRequest& request, unsigned threads, SolveProgress* progress) {
  SearchResult result;
  const bool metric = request.inputs.metric;
  if (request.gearSets) {
    result.ownSets = request.ownSets;
    result.gearSets = SolveGearSet(
        request.inputs, request.enteredName, request.target, request.range, threads, progress,
        request.ownSets ? std::span<const GearSet>(request.ownSets->Rows())
                        : std::span<const GearSet>());
    result.texts = GearSetSolveTexts(result.gearSets, request.target, metric);
    return result;
  }
  result.finalDrives =
      SolveFinalDrive(request.inputs, request.target, request.range, threads, progress);
  if (result.finalDrives.size() > request.shown) result.finalDrives.resize(request.shown);
  result.texts = FinalDriveSolveTexts(result.finalDrives, request.target, metric, request.shown);
  return result;
}

SteppedSearch::SteppedSearch(SearchRequest request) : request_(std::move(request)) {
  if (request_.gearSets)
    sets_ = GearSetsToTry(request_.inputs, request_.enteredName,
                          request_.ownSets ? std::span<const GearSet>(request_.ownSets->Rows())
                                           : std::span<const GearSet>());
}

bool SteppedSearch::Step(std::size_t sets) {
  if (Finished()) return true;
  if (!request_.gearSets) {
    result_ = Search(request_, 1);
    return true;
  }
  for (; sets > 0 && next_ < sets_.size(); --sets, ++next_)
    SolveOneGearSet(request_.inputs, request_.target, request_.range, sets_[next_]);
  if (next_ < sets_.size()) return false;
  RankGearSets(request_.target, sets_);
  SearchResult result;
  result.ownSets = request_.ownSets;
  result.texts = GearSetSolveTexts(sets_, request_.target, request_.inputs.metric);
  result.gearSets = std::move(sets_);
  result_ = std::move(result);
  return true;
}

double SteppedSearch::Progress() const {
  if (result_) return 1;
  if (sets_.empty()) return 0;
  return static_cast<double>(next_) / static_cast<double>(sets_.size());
}

SolveJob::SolveJob(SearchRequest request, unsigned threads) : request_(std::move(request)) {
  const auto run = [this, threads] {
    SearchResult found = Search(request_, threads, &progress_);
    if (!progress_.cancel) result_ = std::move(found);
    finished_.store(true, std::memory_order_release);
  };
  try {
    thread_ = std::thread(run);
  } catch (const std::system_error&) {
    // A platform without threads (WebAssembly built without them): the search runs here.
    run();
  }
}

SolveJob::~SolveJob() {
  Cancel();
  if (thread_.joinable()) thread_.join();
}

double SolveJob::Progress() const {
  const std::size_t total = progress_.total;
  return total == 0 ? 0 : static_cast<double>(progress_.tried) / static_cast<double>(total);
}

}  // namespace ratiokit
