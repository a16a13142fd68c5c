#include "car/search_choice.h"

#include "calc/main_form_logic.h"
#include "calc/number_text.h"
#include "car/car_editor.h"

namespace ratiokit {
namespace {

std::string TargetText(const SearchChoice& choice, bool metric) {
  switch (choice.goal) {
    case FinalDriveGoal::ToSpeed:
      return metric ? "100" : "60";
    case FinalDriveGoal::OverDistance:
      return metric ? "400m" : "quarter-mile";
    case FinalDriveGoal::TopSpeed:
      return "top-speed";
    case FinalDriveGoal::Cruise:
      break;
  }
  return "cruise=" + TrimmedText(choice.cruiseSpeed) + "@" + TrimmedText(choice.cruiseRpm);
}

}  // namespace

std::vector<std::string> FinalDriveGoalNames(bool metric) {
  return {metric ? "The quickest to 100 km/h" : "The quickest to 60 mph",
          metric ? "The quickest over 400 m" : "The quickest over the quarter mile",
          "The highest top speed", "A cruise RPM at a speed"};
}

const char* CruiseSpeedUnit(bool metric) { return metric ? "km/h" : "mph"; }

std::variant<SearchRequest, std::string> SearchFor(const MainFormLogic& form, const CarInputs& car,
                                                   const SearchChoice& choice,
                                                   std::string_view noReport) {
  const std::optional<SolveTarget> target =
      ParseSolveTarget(TargetText(choice, form.MetricUnits()));
  if (!target) return std::string("The cruise needs a speed and an RPM above 0.");
  const std::optional<FinalDriveRange> range =
      ParseFinalDriveRange(TrimmedText(choice.low) + ":" + TrimmedText(choice.high));
  if (!range)
    return std::string(
        "The range needs two final drives above 0 and below 1001, of at most three decimals, "
        "the lower first.");
  if (form.Tables().Empty()) return std::string(noReport);
  if (const std::optional<CarProblem> problem = SearchProblem(form, car, *target, choice.gearSets))
    return CarProblemText(*problem);
  return SearchRequestOf(form, car, *target, *range, choice.gearSets);
}

std::string SearchStatus(const SolveTexts& texts) {
  if (texts.rows.empty()) return {};
  const SolveRowTexts& best = texts.rows.front();
  if (best.value.empty()) return "No final drive of the range gets there.";
  return "Best: " + (texts.gearSets ? best.gearSet + ", " : std::string()) + best.finalDrive +
         " gives " + best.value + " " + texts.unit;
}

}  // namespace ratiokit
