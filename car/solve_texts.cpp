#include "car/solve_texts.h"

#include <string_view>
#include <utility>

#include "calc/number_text.h"

namespace ratiokit {
namespace {

std::string TargetName(const SolveTarget& target, bool metric) {
  const std::string speedUnit = UnitName(Quantity::Speed, metric);
  switch (target.kind) {
    case SolveTarget::Kind::ToSpeed:
      return "0-" + CarNumberText(target.speed) + " " + speedUnit;
    case SolveTarget::Kind::OverDistance:
      if (target.text == "quarter-mile") return "1/4 mile";
      if (target.text == "mile") return "1 mile";
      return CarNumberText(target.distance) + " m";
    case SolveTarget::Kind::TopSpeed:
      return "top speed";
    case SolveTarget::Kind::Cruise:
      break;
  }
  return CarNumberText(target.rpm) + " RPM at " + CarNumberText(target.speed) + " " + speedUnit +
         " in top";
}

std::string Unit(const SolveTarget& target, bool metric) {
  switch (target.kind) {
    case SolveTarget::Kind::TopSpeed:
      return UnitName(Quantity::Speed, metric);
    case SolveTarget::Kind::Cruise:
      return "RPM";
    default:
      return "s";
  }
}

std::string ValueText(const std::optional<double>& value, const SolveTarget& target, bool metric) {
  if (!value) return {};
  switch (target.kind) {
    case SolveTarget::Kind::TopSpeed:
      return FormatFixed(FromModelUnits(Quantity::Speed, *value, metric), 1);
    case SolveTarget::Kind::Cruise:
      return FormatFixed(*value, 0);
    default:
      return FormatFixed(*value, 2);
  }
}

SolveTexts Begin(const SolveTarget& target, bool metric, bool gearSets) {
  SolveTexts texts;
  texts.gearSets = gearSets;
  texts.target = TargetName(target, metric);
  texts.unit = Unit(target, metric);
  return texts;
}

}  // namespace

SolveTexts FinalDriveSolveTexts(const std::vector<FinalDriveResult>& results,
                                const SolveTarget& target, bool metric, std::size_t shown) {
  SolveTexts texts = Begin(target, metric, false);
  for (std::size_t i = 0; i < results.size() && i < shown; ++i)
    texts.rows.push_back(
        {{}, FinalDriveText(results[i].finalDrive), ValueText(results[i].value, target, metric)});
  return texts;
}

SolveTexts GearSetSolveTexts(const std::vector<GearSetResult>& results, const SolveTarget& target,
                             bool metric) {
  SolveTexts texts = Begin(target, metric, true);
  for (const GearSetResult& set : results)
    texts.rows.push_back(
        {set.name, FinalDriveText(set.best.finalDrive), ValueText(set.best.value, target, metric)});
  return texts;
}

SolveTexts InMachineUnits(SolveTexts texts) {
  const auto lower = [](std::string& text) {
    for (const auto& [caption, unit] : {std::pair{"Km/h", "km/h"}, std::pair{"Mph", "mph"}})
      for (std::size_t at = text.find(caption); at != std::string::npos;
           at = text.find(caption, at + 1))
        text.replace(at, std::string_view(caption).size(), unit);
  };
  lower(texts.target);
  lower(texts.unit);
  return texts;
}

std::vector<std::string> SolveLines(const SolveTexts& t) {
  std::vector<std::string> lines;
  std::size_t nameWidth = 8;
  for (const SolveRowTexts& row : t.rows)
    if (row.gearSet.size() > nameWidth) nameWidth = row.gearSet.size();
  const std::string title =
      t.gearSets ? "Best Gear Set for " + t.target + ", each with its best final drive"
                 : "Best Final Drive for " + t.target;
  const std::size_t lead = t.gearSets ? 6 + nameWidth : 0;
  const std::string figure = t.unit == "s" ? "Time" : t.unit == "RPM" ? "RPM" : "Top speed";
  const std::string heading = std::string(lead, ' ') + "Final Drive" + RightAlign(figure, 14);
  lines.push_back(title);
  lines.push_back(std::string(title.size() > heading.size() ? title.size() : heading.size(), '-'));
  lines.push_back(heading);
  int rank = 0;
  for (const SolveRowTexts& row : t.rows) {
    std::string line;
    if (t.gearSets) {
      line = RightAlign(IntToText(++rank), 3) + "  " + row.gearSet;
      line.append(lead - line.size(), ' ');
    }
    line += RightAlign(row.finalDrive, 11);
    line += RightAlign(row.value.empty() ? "not reached" : row.value + " " + t.unit, 14);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace ratiokit
