// The best final drive for a figure, searched over a grid of final drives (2.000 to 6.500
// in steps of 0.001 unless told otherwise), each tried as the user would type it into the
// form; and the same for every gear set of the catalogue and the gears entered, each with
// its own best final drive.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/main_form_logic.h"
#include "car/car_inputs.h"
#include "car/run.h"
#include "catalogue/gear_set.h"

namespace ratiokit {

// What the search is for: the quickest time to a speed (in the form's unit) or over a
// distance, the highest top speed, or the top gear turning `rpm` at `speed` (cruise).
struct SolveTarget {
  enum class Kind { ToSpeed, OverDistance, TopSpeed, Cruise };
  Kind kind = Kind::ToSpeed;
  double speed = 0;     // km/h or mph: ToSpeed, Cruise
  double distance = 0;  // m: OverDistance
  double rpm = 0;       // Cruise
  std::string text;     // as given: "100", "quarter-mile", "top-speed", "cruise=100@2500"
};
// "100" (any speed above 0), "400m", "1000m", "quarter-mile", "mile", "top-speed",
// "cruise=SPEED@RPM".
std::optional<SolveTarget> ParseSolveTarget(std::string_view text);
inline constexpr const char* kSolveTargets =
    "a speed such as 100, 400m, 1000m, quarter-mile, mile, top-speed or cruise=SPEED@RPM";

// Final drives in thousandths, both ends included.
struct FinalDriveRange {
  int low = 2000;
  int high = 6500;
};
// "3.2:4.8"; nothing when it is not two final drives of at most three decimals, rising.
std::optional<FinalDriveRange> ParseFinalDriveRange(std::string_view text);

struct FinalDriveResult {
  int finalDrive = 0;  // thousandths
  // Seconds, m/s or RPM; nothing where the car never gets there (or cannot run at all).
  std::optional<double> value;
};

// The form the gears and the tyre come from, and the car: the session's form after a
// complete Calculate.
struct SolveInputs {
  std::vector<std::string> gearTexts;  // as the gear fields show them, 1st on
  double circumference = 0;            // m
  double rpmLimit = 0;
  bool metric = true;
  CarInputs car;
  RunOptions run;
};
SolveInputs SolveInputsOf(const MainFormLogic& form, const CarInputs& car);

// A search followed from another thread: the final drives tried of all it will try, and a
// wish to stop, after which the search returns nothing as soon as its workers see it.
struct SolveProgress {
  std::atomic<std::size_t> tried{0};
  std::atomic<std::size_t> total{0};
  std::atomic<bool> cancel{false};
};

// Every final drive of `range`, best first: the quickest, the fastest or the closest to
// the cruise RPM; a tie goes to the lower final drive, the ones without a value come
// last. The cruise is worked out in closed form and only the final drives around it tried.
std::vector<FinalDriveResult> SolveFinalDrive(const SolveInputs& inputs, const SolveTarget& target,
                                              FinalDriveRange range = {}, unsigned threads = 1,
                                              SolveProgress* progress = nullptr);

struct GearSetResult {
  // The stored name, or its caption or menu path where another set searched shares it;
  // the form's gear set for the gears entered.
  std::string name;
  const GearSet* entry = nullptr;  // the catalogue's or own entry; none for the gears entered
  std::vector<std::string> gearTexts;
  FinalDriveResult best;
};

// The gears entered first, then every catalogue entry, then each of `own` (the user's own
// gear sets), each with its best final drive, ranked as SolveFinalDrive ranks final drives
// (the earlier entry first on a tie).
std::vector<GearSetResult> SolveGearSet(const SolveInputs& inputs, std::string enteredName,
                                        const SolveTarget& target, FinalDriveRange range = {},
                                        unsigned threads = 1, SolveProgress* progress = nullptr,
                                        std::span<const GearSet> own = {});

// SolveGearSet in its steps, for a search done a share at a time. The gear sets it tries, in
// its order, none with its best final drive yet:
std::vector<GearSetResult> GearSetsToTry(const SolveInputs& inputs, std::string enteredName,
                                         std::span<const GearSet> own = {});
// One set's best final drive (none when the search is cancelled); `progress` counts it.
void SolveOneGearSet(const SolveInputs& inputs, const SolveTarget& target, FinalDriveRange range,
                     GearSetResult& set, SolveProgress* progress = nullptr);
// Best first, the earlier set on a tie.
void RankGearSets(const SolveTarget& target, std::vector<GearSetResult>& sets);

// The figure of one final drive (thousandths) with `gearTexts`, as the searches take it.
std::optional<double> FigureFor(const SolveInputs& inputs,
                                const std::vector<std::string>& gearTexts, int finalDrive,
                                const SolveTarget& target);

// "3.651" for 3651.
std::string FinalDriveText(int thousandths);

}  // namespace ratiokit
