// What a Best Final Drive form chooses (a goal, the cruise's speed and RPM, the range, the
// gear sets or not) as the search it asks for, or why there is none, and what the answer's
// status line says: the same for the window and the page.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "car/solve_job.h"

namespace ratiokit {

// The goals in the order a form lists them.
enum class FinalDriveGoal { ToSpeed, OverDistance, TopSpeed, Cruise };

// "The quickest to 100 km/h" ... in the form's units, in FinalDriveGoal's order.
std::vector<std::string> FinalDriveGoalNames(bool metric);
// "km/h" or "mph", the cruise speed's unit.
const char* CruiseSpeedUnit(bool metric);

struct SearchChoice {
  FinalDriveGoal goal = FinalDriveGoal::ToSpeed;
  std::string cruiseSpeed = "100";
  std::string cruiseRpm = "2500";
  std::string low = "2.000";
  std::string high = "6.500";
  bool gearSets = false;
};

// The search on the form's gears, tyre and RPM limit with the car, or the status line that
// says why not: `noReport` where the form holds no complete report (the face tells where
// Calculate is).
std::variant<SearchRequest, std::string> SearchFor(const MainFormLogic& form, const CarInputs& car,
                                                   const SearchChoice& choice,
                                                   std::string_view noReport);

// "Best: 3.900 gives 6.12 s", with the gear set first in a search over the sets; or that no
// final drive gets there.
std::string SearchStatus(const SolveTexts& texts);

}  // namespace ratiokit
