#include "car/final_drive_solver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "calc/number_text.h"
#include "car/parallel_for.h"
#include "car/performance.h"
#include "catalogue/gear_set.h"

namespace ratiokit {
namespace {

// A form nobody sees with the gears typed in, on which final drives are typed one after
// another: the overall ratios are the form's own products.
class GearForm {
 public:
  explicit GearForm(const std::vector<std::string>& gearTexts) : form_(view_) {
    form_.BeginStartUp();
    for (std::size_t n = 0; n < gearTexts.size() && n < form_.GearRatios().size(); ++n)
      form_.LoadField(GearEditId(static_cast<int>(n) + 1), gearTexts[n]);
  }

  // The overall ratios of the gears from 1st up to the first one not given.
  std::vector<double> OverallRatios(int finalDrive) {
    form_.EnterField(FieldId::FinalEdit, FinalDriveText(finalDrive));
    std::vector<double> ratios;
    for (std::size_t n = 0; n < form_.GearRatios().size() && form_.GearRatios()[n] != 0; ++n)
      ratios.push_back(form_.OverallRatios()[n]);
    return ratios;
  }
  double TopGearRatio() const {
    double top = 0;
    for (std::size_t n = 0; n < form_.GearRatios().size() && form_.GearRatios()[n] != 0; ++n)
      top = form_.GearRatios()[n];
    return top;
  }

 private:
  NullFormView view_;
  MainFormLogic form_;
};

bool LowerIsBetter(const SolveTarget& target) {
  return target.kind == SolveTarget::Kind::ToSpeed ||
         target.kind == SolveTarget::Kind::OverDistance;
}

// True when value `a` ranks before value `b`: any value before none, then the quickest,
// the fastest or the closest to the cruise RPM.
bool ValueBefore(const SolveTarget& target, const std::optional<double>& a,
                 const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return a.has_value();
  if (!a || *a == *b) return false;
  if (target.kind == SolveTarget::Kind::Cruise)
    return std::fabs(*a - target.rpm) < std::fabs(*b - target.rpm);
  return LowerIsBetter(target) ? *a < *b : *a > *b;
}

// A tie goes to the lower final drive.
bool Before(const SolveTarget& target, const FinalDriveResult& a, const FinalDriveResult& b) {
  if (ValueBefore(target, a.value, b.value)) return true;
  if (ValueBefore(target, b.value, a.value)) return false;
  return a.finalDrive < b.finalDrive;
}

std::optional<double> Figure(const SolveInputs& inputs, GearForm& gears, int finalDrive,
                             const SolveTarget& target) {
  const Gearing gearing{gears.OverallRatios(finalDrive), inputs.circumference, inputs.rpmLimit,
                        inputs.metric};
  if (gearing.overallRatios.empty()) return std::nullopt;
  if (target.kind == SolveTarget::Kind::Cruise) {
    const double v = ToModelUnits(Quantity::Speed, target.speed, inputs.metric);
    return v * 60 * gearing.overallRatios.back() / gearing.circumference;
  }
  std::variant<CarParameters, CarProblem> resolved = ResolveCar(inputs.car, gearing);
  if (!std::holds_alternative<CarParameters>(resolved)) return std::nullopt;
  const CarModel model(gearing, std::get<CarParameters>(resolved));
  if (MoveOffProblem(model)) return std::nullopt;
  if (target.kind == SolveTarget::Kind::TopSpeed) return FindTopSpeed(model)->speed;
  RunTargets targets;
  if (target.kind == SolveTarget::Kind::ToSpeed)
    targets.speeds = {ToModelUnits(Quantity::Speed, target.speed, inputs.metric)};
  if (target.kind == SolveTarget::Kind::OverDistance) targets.distances = {target.distance};
  const RunResult run = RunFromRest(model, FindShiftPoints(model), targets, inputs.run);
  if (!run.speeds.empty() && run.speeds.front()) return run.speeds.front()->seconds;
  if (!run.distances.empty() && run.distances.front()) return run.distances.front()->seconds;
  return std::nullopt;
}

// The final drives to try: all of the range, or for the cruise those around the one that
// gives the cruise RPM exactly.
std::vector<int> Candidates(const SolveInputs& inputs, GearForm& gears, const SolveTarget& target,
                            FinalDriveRange range) {
  int low = range.low;
  int high = range.high;
  if (target.kind == SolveTarget::Kind::Cruise) {
    gears.OverallRatios(range.low);
    const double gear = gears.TopGearRatio();
    const double v = ToModelUnits(Quantity::Speed, target.speed, inputs.metric);
    const double exact = gear > 0 ? target.rpm * inputs.circumference / (60 * v * gear) : 0;
    double nearest = exact * 1000 + 0.5;
    if (!(nearest >= range.low)) nearest = range.low;
    if (!(nearest <= range.high)) nearest = range.high;
    low = std::max(range.low, static_cast<int>(nearest) - 5);
    high = std::min(range.high, static_cast<int>(nearest) + 5);
  }
  std::vector<int> finals;
  for (int f = low; f <= high; ++f) finals.push_back(f);
  return finals;
}

bool Cancelled(const SolveProgress* progress) {
  return progress && progress->cancel.load(std::memory_order_relaxed);
}

// Nothing when the search was cancelled. `countFinals`: the progress counts final drives
// (else the caller counts what it will).
std::vector<FinalDriveResult> Solve(const SolveInputs& inputs,
                                    const std::vector<std::string>& gearTexts,
                                    const SolveTarget& target, FinalDriveRange range,
                                    unsigned threads, SolveProgress* progress, bool countFinals) {
  std::vector<std::unique_ptr<GearForm>> forms;
  for (unsigned w = 0; w < (threads > 0 ? threads : 1); ++w)
    forms.push_back(std::make_unique<GearForm>(gearTexts));
  const std::vector<int> finals = Candidates(inputs, *forms.front(), target, range);
  if (progress && countFinals) progress->total = finals.size();
  std::vector<FinalDriveResult> results(finals.size());
  ParallelFor(finals.size(), threads, [&](std::size_t i, unsigned worker) {
    if (Cancelled(progress)) return;
    results[i].finalDrive = finals[i];
    try {
      results[i].value = Figure(inputs, *forms[worker], finals[i], target);
    } catch (const std::exception&) {
      results[i].value = std::nullopt;
    }
    if (progress && countFinals) ++progress->tried;
  });
  if (Cancelled(progress)) return {};
  std::sort(
      results.begin(), results.end(),
      [&](const FinalDriveResult& a, const FinalDriveResult& b) { return Before(target, a, b); });
  return results;
}

// A set is ranked under its stored name, unless another set searched shares that name:
// then under its caption, as it is picked, or its menu path where the caption is shared too.
class RankedNames {
 public:
  explicit RankedNames(const std::vector<const GearSet*>& entries) {
    for (const GearSet* entry : entries) {
      ++names_[entry->name];
      ++captions_[entry->caption];
    }
  }
  std::string Of(const GearSet& entry) const {
    if (names_.at(entry.name) == 1) return std::string(entry.name);
    if (captions_.at(entry.caption) == 1) return std::string(entry.caption);
    return GearSetPath(entry);
  }

 private:
  std::unordered_map<std::string_view, int> names_;
  std::unordered_map<std::string_view, int> captions_;
};

}  // namespace

std::optional<SolveTarget> ParseSolveTarget(std::string_view text) {
  SolveTarget target;
  target.text = std::string(text);
  if (text == "top-speed") {
    target.kind = SolveTarget::Kind::TopSpeed;
    return target;
  }
  const struct {
    const char* name;
    double metres;
  } distances[] = {{"400m", 400}, {"1000m", 1000}, {"quarter-mile", 402.336}, {"mile", 1609.344}};
  for (const auto& d : distances) {
    if (text == d.name) {
      target.kind = SolveTarget::Kind::OverDistance;
      target.distance = d.metres;
      return target;
    }
  }
  if (text.starts_with("cruise=")) {
    const std::string_view rest = text.substr(7);
    const std::size_t at = rest.find('@');
    const std::optional<double> speed =
        at == rest.npos ? std::nullopt : ReadCarNumber(rest.substr(0, at));
    const std::optional<double> rpm =
        at == rest.npos ? std::nullopt : ReadCarNumber(rest.substr(at + 1));
    if (!speed || !rpm || !(*speed > 0) || !(*rpm > 0)) return std::nullopt;
    target.kind = SolveTarget::Kind::Cruise;
    target.speed = *speed;
    target.rpm = *rpm;
    return target;
  }
  const std::optional<double> speed = ReadCarNumber(text);
  if (!speed || !(*speed > 0) || text.find_first_of("+- ") != text.npos) return std::nullopt;
  target.kind = SolveTarget::Kind::ToSpeed;
  target.speed = *speed;
  return target;
}

std::optional<FinalDriveRange> ParseFinalDriveRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == text.npos) return std::nullopt;
  int ends[2] = {0, 0};
  const std::string_view parts[2] = {text.substr(0, colon), text.substr(colon + 1)};
  for (int k = 0; k < 2; ++k) {
    const std::string_view part = parts[k];
    const std::size_t stop = part.find('.');
    const std::string_view whole = part.substr(0, stop);
    std::string decimals(stop == part.npos ? "" : part.substr(stop + 1));
    if (whole.empty() || decimals.size() > 3 ||
        decimals.find_first_not_of("0123456789") != decimals.npos)
      return std::nullopt;
    decimals.resize(3, '0');
    int units = 0;
    int thousandths = 0;
    const auto a = std::from_chars(whole.data(), whole.data() + whole.size(), units);
    const auto b = std::from_chars(decimals.data(), decimals.data() + 3, thousandths);
    if (a.ec != std::errc() || a.ptr != whole.data() + whole.size() || b.ec != std::errc() ||
        units > 1000)
      return std::nullopt;
    ends[k] = units * 1000 + thousandths;
  }
  if (!(ends[0] > 0 && ends[0] <= ends[1])) return std::nullopt;
  return FinalDriveRange{ends[0], ends[1]};
}

std::string FinalDriveText(int thousandths) {
  std::string decimals = std::to_string(thousandths % 1000);
  decimals.insert(0, 3 - decimals.size(), '0');
  return std::to_string(thousandths / 1000) + "." + decimals;
}

SolveInputs SolveInputsOf(const MainFormLogic& form, const CarInputs& car) {
  SolveInputs inputs;
  for (std::size_t n = 0; n < form.GearRatios().size(); ++n)
    inputs.gearTexts.push_back(form.GearEdit(static_cast<int>(n) + 1).Text());
  inputs.circumference = form.TyreCircMM() / 1000;
  inputs.rpmLimit = form.RevEdit().AsInteger();
  inputs.metric = form.MetricUnits();
  inputs.car = car;
  return inputs;
}

std::optional<double> FigureFor(const SolveInputs& inputs,
                                const std::vector<std::string>& gearTexts, int finalDrive,
                                const SolveTarget& target) {
  GearForm gears(gearTexts);
  return Figure(inputs, gears, finalDrive, target);
}

std::vector<FinalDriveResult> SolveFinalDrive(const SolveInputs& inputs, const SolveTarget& target,
                                              FinalDriveRange range, unsigned threads,
                                              SolveProgress* progress) {
  return Solve(inputs, inputs.gearTexts, target, range, threads, progress, true);
}

std::vector<GearSetResult> GearSetsToTry(const SolveInputs& inputs, std::string enteredName,
                                         std::span<const GearSet> own) {
  std::vector<GearSetResult> sets;
  sets.push_back({std::move(enteredName), nullptr, inputs.gearTexts, {}});
  std::vector<const GearSet*> entries;
  for (const GearSet& entry : GearSetCatalogue()) entries.push_back(&entry);
  for (const GearSet& entry : own) entries.push_back(&entry);
  const RankedNames names(entries);
  for (const GearSet* each : entries) {
    const GearSet& entry = *each;
    GearSetResult set{names.Of(entry), &entry, {}, {}};
    for (const std::string_view ratio : GearTexts(entry)) set.gearTexts.emplace_back(ratio);
    sets.push_back(std::move(set));
  }
  return sets;
}

void SolveOneGearSet(const SolveInputs& inputs, const SolveTarget& target, FinalDriveRange range,
                     GearSetResult& set, SolveProgress* progress) {
  const std::vector<FinalDriveResult> ranked =
      Solve(inputs, set.gearTexts, target, range, 1, progress, false);
  if (ranked.empty()) return;
  set.best = ranked.front();
  if (progress) ++progress->tried;
}

void RankGearSets(const SolveTarget& target, std::vector<GearSetResult>& sets) {
  std::stable_sort(sets.begin(), sets.end(), [&](const GearSetResult& a, const GearSetResult& b) {
    return ValueBefore(target, a.best.value, b.best.value);
  });
}

std::vector<GearSetResult> SolveGearSet(const SolveInputs& inputs, std::string enteredName,
                                        const SolveTarget& target, FinalDriveRange range,
                                        unsigned threads, SolveProgress* progress,
                                        std::span<const GearSet> own) {
  std::vector<GearSetResult> sets = GearSetsToTry(inputs, std::move(enteredName), own);
  // Counted in gear sets, each a whole search of its own.
  if (progress) progress->total = sets.size();
  ParallelFor(sets.size(), threads, [&](std::size_t i, unsigned) {
    SolveOneGearSet(inputs, target, range, sets[i], progress);
  });
  if (Cancelled(progress)) return {};
  RankGearSets(target, sets);
  return sets;
}

}  // namespace ratiokit
