#include "web/page.h"

#include "calc/arithmetic_fault.h"
#include "car/final_drive_solver.h"
#include "car/solve_job.h"
#include "catalogue/apply_gear_set.h"
#include "chart/car_series.h"
#include "chart/gear_chart.h"
#include "chart/performance_picture.h"
#include "chart/ratio_bar_chart.h"
#include "chart/svg_writer.h"
#include "compare/performance_comparison.h"
#include "export/report_writer.h"
#include "files/ini_document.h"
#include "files/ini_text.h"
#include "settings/car_sections.h"
#include "settings/setup_file.h"
#include "settings/start_up.h"

namespace ratiokit {
namespace {

// How messages about the stored inputs name them.
constexpr const char* kStoredSettingsName = "RatioKit.ini (kept by this browser)";

// The box adds its own full stop.
std::string WithoutFullStop(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void Page::View::ShowWarning(const std::string& text) { page_.messages_.push_back({true, text}); }

void Page::View::ChartClear() { page_.bars_.clear(); }

void Page::View::ChartAdd(double value, const std::string& label) {
  page_.bars_.push_back({value, label});
}

void Page::View::FocusField(FieldId id) { page_.focus_ = id; }

Page::Page() : view_(*this), form_(view_) { comparison_.SetCar(&car_); }

template <typename Step>
bool Page::Guarded(Step step) {
  bool done = true;
  try {
    step();
  } catch (const UncheckedError& e) {
    Error(std::string(e.what()) + ".");
    done = false;
  }
  // Any action may have changed an input, and A's label with it.
  comparison_.InputsChanged();
  return done;
}

void Page::Error(const std::string& text) { messages_.push_back({false, text}); }

void Page::StartUp(std::string_view testSwitch, std::string_view stored) {
  const IniDocument settings = IniDocument::FromText(IniText(stored));
  std::vector<std::string> args;
  if (!testSwitch.empty()) args.emplace_back(testSwitch);
  Guarded([&] { FormCreate(form_, args, settings, kStoredSettingsName); });
  // The car goes with the stored inputs, also with a test switch, as the window's does.
  std::vector<LeftOut> leftOut;
  car_ = ReadCarSections(settings, leftOut);
  if (!leftOut.empty()) Error(LeftOutMessage(leftOut, kStoredSettingsName) + ".");
  editor_.Reload(form_.MetricUnits());
  comparison_.Named({});
}

KeyOutcome Page::TypeKey(FieldId id, char key, Caret caret) {
  KeyOutcome outcome{false, caret};
  Guarded([&] { outcome.accepted = form_.TypeKey(id, key, outcome.caret); });
  return outcome;
}

KeyOutcome Page::Insert(FieldId id, std::string_view text, Caret caret) {
  KeyOutcome outcome{false, caret};
  Guarded([&] {
    if (form_.PasteTyreNotation(id, text)) {
      const int end = static_cast<int>(form_.Field(id).Text().size());
      outcome = {true, {end, end, 0}};
      return;
    }
    outcome.accepted = form_.InsertIntoField(id, text, outcome.caret);
  });
  return outcome;
}

bool Page::Edit(FieldId id, std::string_view text) {
  bool accepted = false;
  Guarded([&] { accepted = form_.EditField(id, text); });
  return accepted;
}

void Page::Clear(FieldId id) {
  Guarded([&] { form_.ClearField(id); });
}

void Page::Leave(FieldId id) {
  Guarded([&] { form_.LeaveField(id); });
}

void Page::PickUnit(int item) {
  Guarded([&] { form_.PickUnitItem(item); });
  editor_.SetMetric(form_.MetricUnits());
}

void Page::PickGearSet(std::size_t row) {
  const std::vector<GearSet>& catalogue = GearSetCatalogue();
  if (row >= catalogue.size()) return;
  Guarded([&] { ApplyGearSet(form_, catalogue[row]); });
}

int Page::SetGearRows(int rows) {
  Guarded([&] { form_.SetGearFieldCount(rows); });
  return form_.GearFieldCount();
}

void Page::PickLowRange(bool on) {
  Guarded([&] { form_.PickLowRange(on); });
}

bool Page::EnterTeeth(FieldId id, ToothPair pair) {
  bool entered = false;
  Guarded([&] { entered = form_.EnterTeeth(id, pair); });
  return entered;
}

void Page::Calculate() {
  Guarded([&] { form_.CalcBtnClick(); });
  Guarded([&] { comparison_.ReportChanged(); });
  Perform();
}

void Page::Perform() {
  Vary();
  performance_.reset();
  carProblem_.clear();
  performanceOfB_.reset();
  carProblemOfB_.clear();
  if (form_.Tables().Empty() || car_.Empty()) return;
  // The run keeps its states for the run chart; its figures are the same either way.
  std::variant<FormPerformance, CarProblem> figures = PerformanceOf(form_, car_, {.trace = true});
  if (const CarProblem* problem = std::get_if<CarProblem>(&figures)) {
    carProblem_ = CarProblemText(*problem);
    return;
  }
  performance_ = std::get<FormPerformance>(std::move(figures));
  const SecondSetup* b = B();
  if (!b || !comparison_.Current()) return;
  std::variant<FormPerformance, CarProblem> ofB =
      PerformanceOf(b->Form(), CarOfB(carOfB_, car_), {.trace = true});
  if (const CarProblem* problem = std::get_if<CarProblem>(&ofB)) {
    carProblemOfB_ = "B: " + CarProblemText(*problem);
    return;
  }
  performanceOfB_ = std::get<FormPerformance>(std::move(ofB));
}

void Page::ShowVariants(VariedInput what, std::vector<std::string> values) {
  varied_.emplace(what, std::move(values));
  Vary();
}

void Page::Vary() {
  if (!varied_) return;
  variants_.reset();
  variantsStatus_.clear();
  const VariantRequest request = VariantsOf(varied_->first, varied_->second);
  if (request.labels.empty()) {
    variantsStatus_ = "Type a value or more to compare.";
    return;
  }
  Guarded([&] { variants_ = RunVariants(form_, car_, request); });
}

void Page::CarChanged() {
  comparison_.InputsChanged();
  Perform();
}

void Page::ComparisonChanged() {
  carOfB_ = CarInputs();
  if (const SecondSetup* b = B()) {
    std::vector<LeftOut> leftOut;
    carOfB_ = b->Car(leftOut);
  }
  Perform();
}

const std::string& Page::LeaveCarField(CarField field, std::string_view text) {
  const std::string& refusal = editor_.Leave(field, text);
  CarChanged();
  return refusal;
}

void Page::SetShiftAtLimit(bool atLimit) {
  editor_.SetShiftAtLimit(atLimit);
  CarChanged();
}

void Page::SetCurveKind(CurveKind kind) {
  editor_.SetKind(kind);
  CarChanged();
}

void Page::PasteCurve(std::string_view block) {
  editor_.RemoveRows(0, editor_.RowCount());
  if (!block.empty()) editor_.Paste(0, 0, block);
  CarChanged();
}

std::string Page::ImportCurve(std::string_view fileText) {
  std::string reason = editor_.Import(fileText);
  CarChanged();
  return reason;
}

std::vector<std::string> Page::PerformanceText() const {
  std::vector<std::string> lines;
  if (performance_) lines = PerformanceLines(performance_->texts);
  if (!carProblem_.empty()) lines.push_back(carProblem_);
  if (!carProblemOfB_.empty()) lines.insert(lines.end(), {"", carProblemOfB_});
  return lines;
}

std::vector<std::string> Page::ComparisonText() const {
  std::vector<std::string> lines = comparison_.Text();
  if (performance_ && performanceOfB_) {
    lines.emplace_back();
    for (std::string& line :
         PerformanceComparisonLines(performance_->texts, performanceOfB_->texts, B()->Name()))
      lines.push_back(std::move(line));
  }
  return lines;
}

std::string Page::PerformanceSvg(double width, double height, bool dark) const {
  const GearChartColours& colours = dark ? kDarkGearChart : kLightGearChart;
  if (!performance_)
    return SceneToSvg(PerformancePicture(nullptr, nullptr, width, height, colours));
  // Named in the legend as the gear chart names them.
  const bool compared = performanceOfB_.has_value();
  const CarSeries a = SeriesOf(performance_->performance, performance_->texts, form_.Tables(),
                               compared ? "A: " + CurrentName() : std::string());
  if (!compared) return SceneToSvg(PerformancePicture(&a, nullptr, width, height, colours));
  const CarSeries b = SeriesOf(performanceOfB_->performance, performanceOfB_->texts,
                               B()->Form().Tables(), "B: " + B()->Name());
  return SceneToSvg(PerformancePicture(&a, &b, width, height, colours));
}

bool Page::StartSearch(const SearchChoice& choice) {
  if (search_) return false;
  std::variant<SearchRequest, std::string> asked =
      SearchFor(form_, car_, choice, "Press Calculate first.");
  if (const std::string* why = std::get_if<std::string>(&asked)) {
    searchStatus_ = *why;
    return false;
  }
  found_.reset();
  // A page has one thread: the search goes on a share at a time between the page's events.
  search_.emplace(std::get<SearchRequest>(std::move(asked)));
  searchStatus_ = "Searching...";
  return true;
}

bool Page::SearchStep(std::size_t sets) {
  if (!search_) return true;
  bool finished = false;
  if (!Guarded([&] { finished = search_->Step(sets); })) search_->Cancel();
  if (!finished && !search_->Finished()) return false;
  if (search_->Result()) {
    found_ = *search_->Result();
    searchStatus_ = SearchStatus(found_->texts);
  } else {
    searchStatus_ = "Cancelled.";
  }
  search_.reset();
  return true;
}

void Page::CancelSearch() {
  if (!search_) return;
  search_->Cancel();
  SearchStep(0);
}

void Page::UseSearchRow(std::size_t row) {
  if (search_ || !found_) return;
  Guarded([&] {
    if (found_->texts.gearSets) {
      if (row >= found_->gearSets.size()) return;
      const GearSetResult& set = found_->gearSets[row];
      if (set.entry) ApplyGearSet(form_, *set.entry);
      form_.EnterField(FieldId::FinalEdit, FinalDriveText(set.best.finalDrive));
      return;
    }
    if (row >= found_->finalDrives.size()) return;
    form_.EnterField(FieldId::FinalEdit, FinalDriveText(found_->finalDrives[row].finalDrive));
  });
  comparison_.InputsChanged();
}

bool Page::OpenSetup(const std::string& fileName, std::string bytes) {
  SetupResult result;
  const bool done = Guarded([&] {
    result =
        ratiokit::OpenSetup(form_, SetupFromBytes(fileName, std::move(bytes)), fileName, &car_);
  });
  if (!done) return false;
  if (!result.Ok()) {
    Error(result.message + ".");
    return false;
  }
  editor_.Reload(form_.MetricUnits());
  comparison_.Named(result.name);
  // The report is gone with the old inputs, and so is the comparison.
  Guarded([&] { comparison_.ReportChanged(); });
  Perform();
  return true;
}

std::string Page::SaveSetup(const std::string& fileName) {
  const std::string name = BaseNameOf(fileName);
  std::string bytes = SetupFileText(form_, name, &car_);
  form_.NameCaption(FileNameOf(fileName));
  comparison_.Named(name);
  return bytes;
}

std::string Page::SharedSetup() const { return SetupFileText(form_, comparison_.Name(), &car_); }

bool Page::CompareWith(const std::string& name, std::string bytes) {
  const IoResult<SetupFile> setup = SetupFromBytes(name, std::move(bytes));
  if (!setup) {
    Error("Unable to open " + name + ": " + setup.Reason() + ".");
    return false;
  }
  std::string message;
  std::unique_ptr<SecondSetup> b;
  Guarded([&] { b = SecondSetup::LoadIn(setup.Value(), form_.MetricUnits(), message); });
  if (!b) {
    if (!message.empty())
      Error("Unable to compare with " + name + ": " + WithoutFullStop(message) + ".");
    return false;
  }
  comparison_.TakeB(std::move(b));
  ComparisonChanged();
  return true;
}

bool Page::HoldForComparison(const std::string& name) {
  if (form_.Tables().Empty()) return false;
  std::string message;
  if (!Guarded([&] { message = comparison_.Hold(name); })) return false;
  if (!message.empty()) {
    Error("Unable to hold for comparison: " + WithoutFullStop(message) + ".");
    return false;
  }
  ComparisonChanged();
  return true;
}

void Page::ClearComparison() {
  comparison_.ClearB();
  ComparisonChanged();
}

std::optional<FieldId> Page::TakeFocus() {
  std::optional<FieldId> focus;
  focus.swap(focus_);
  return focus;
}

std::string Page::ReportFile() const { return ReportFileBytes(form_, comparison_.Appendix()); }

std::string Page::ReportCopy() const { return ReportText(form_, comparison_.Appendix()); }

std::string Page::StoredSettings(std::string_view previous) const {
  return ClosedSettingsText(form_, previous, &car_);
}

std::vector<PageMessage> Page::TakeMessages() {
  std::vector<PageMessage> taken;
  taken.swap(messages_);
  return taken;
}

std::string Page::GearChartSvg(double width, double height, bool dark) const {
  ChartComparison with;
  if (comparison_.Current()) with = {&B()->Form().Tables(), CurrentName(), B()->Name()};
  return SceneToSvg(
      BuildGearChart(form_.Tables(), width, height, with, dark ? kDarkGearChart : kLightGearChart)
          .scene);
}

std::string Page::RatioChartSvg(double width, double height, bool dark) const {
  std::vector<ChartBar> bars;
  for (const RatioBar& bar : bars_) bars.push_back({bar.value, bar.label});
  return SceneToSvg(BuildRatioBarChart(bars, width, height, dark));
}

}  // namespace ratiokit
