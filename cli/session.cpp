#include "cli/session.h"

#include "calc/arithmetic_fault.h"
#include "chart/gear_chart.h"
#include "chart/performance_picture.h"
#include "chart/svg_writer.h"
#include "cli/compare_option.h"
#include "compare/comparison.h"
#include "compare/tyre_change.h"
#include "export/report_writer.h"
#include "settings/car_sections.h"
#include "settings/inputs_snapshot.h"
#include "settings/setup_file.h"
#include "settings/start_up.h"

namespace ratiokit {

Session::Session(bool reportLines, FileSystem& files)
    : files_(files), view_(messages_), form_(view_) {
  form_.KeepReportLines(reportLines);
}

namespace {

constexpr std::size_t kMaxValueShown = 12;

// "--final: 9999...: ": which option met the fault, with what value (a flag such as
// --imperial has none).
std::string Where(const SessionAction& action) {
  std::string where = action.option + ": ";
  if (action.value.empty()) return where;
  if (action.value.size() > kMaxValueShown) return where + action.value.substr(0, 4) + "...: ";
  return where + action.value + ": ";
}

}  // namespace

template <typename Step>
bool Session::Guarded(Step step, const std::string& where) {
  try {
    step();
    return true;
  } catch (const UncheckedError& e) {
    messages_.push_back({MessageKind::Fault, where + e.what() + "."});
    return false;
  }
}

void Session::Play(const SessionPlan& plan) {
  const bool fromFile = plan.start == SessionStart::SettingsFile;
  const std::string name = !fromFile                              ? std::string()
                           : plan.settingsFile == kStandardStream ? "stdin"
                                                                  : AbsolutePath(plan.settingsFile);
  const IniDocument settings =
      fromFile ? IniDocument::FromText(IniText(plan.settingsText)) : IniDocument();
  Guarded([&] {
    std::vector<std::string> args;
    if (plan.start == SessionStart::Test1) args = {"-test1"};
    if (plan.start == SessionStart::Test2) args = {"-test2"};
    if (!fromFile) return FormCreate(form_, args, "", files_);
    FormCreate(form_, args, settings, name);
  });
  if (fromFile) LoadCar(settings, name);
  // The inputs as start-up left them: A's label in a comparison says when the actions
  // changed them. Taken only for a comparison: the text costs as much as a Calculate.
  InputsSnapshot started;
  if (plan.compare) started.Take(form_);
  for (const PlanAction& action : plan.actions) {
    if (const auto* onForm = std::get_if<SessionAction>(&action)) {
      if (!Guarded([&] { onForm->run(form_, messages_); }, Where(*onForm))) handlerFault_ = true;
    } else if (std::string refusal = std::get<CarAction>(action)(car_, form_.MetricUnits());
               !refusal.empty()) {
      messages_.push_back({MessageKind::Error, refusal});
      carFailed_ = true;
    }
  }
  calculateFrom_ = messages_.size();
  if (plan.tyreChange) {
    // The tyre change asks for no report: Calculate is not pressed.
    failed_ = !Guarded([&] {
      TyreChange change = CompareTyres(form_, *plan.tyreChange);
      if (!change.problem.empty()) messages_.push_back({MessageKind::Error, change.problem});
      tyreChange_ = std::move(change.lines);
    });
    complete_ = !failed_ && messages_.size() == calculateFrom_;
    return;
  }
  failed_ = !Guarded([&] { form_.CalcBtnClick(); });
  complete_ = !failed_ && messages_.size() == calculateFrom_;
  // As in the window, the switch without a ratio leaves every gear in high range; a ratio
  // of 0 is none, as a gear of 0 is.
  if (complete_ && form_.LowRangeOn() && form_.LowRangeEdit().Empty())
    messages_.push_back({MessageKind::Note,
                         "the low range is on, but there is no low-range ratio "
                         "(--low-range-ratio): the report is in high range"});
  nameOfA_ = LabelOfA(NameOfA(plan), started.ChangedIn(form_));
  performanceAsked_ = plan.performance;
  if (complete_ && plan.compare) CompareWith(*plan.compare);
  // A car value refused leaves the model without it: no figures then.
  if (!complete_ || carFailed_) return;
  if (plan.performance) Perform();
  if (plan.performance && b_) ComparePerformance();
  if (plan.solve) Solve(*plan.solve);
  if (plan.vary) Vary(*plan.vary);
}

void Session::LoadCar(const IniDocument& settings, const std::string& name) {
  std::vector<LeftOut> leftOut;
  car_ = ReadCarSections(settings, leftOut);
  if (leftOut.empty()) return;
  messages_.push_back({MessageKind::Fault, LeftOutMessage(leftOut, name) + "."});
  // The car's figures would take the default in its place: none then.
  carFailed_ = true;
}

void Session::CompareWith(const SetupFile& setup) {
  std::vector<LeftOut> leftOut;
  carOfB_ = ReadSetupCar(setup, leftOut);
  if (!leftOut.empty())
    messages_.push_back(
        {MessageKind::Fault, LeftOutMessage(leftOut, AbsolutePath(setup.path)) + "."});
  std::string message;
  std::unique_ptr<SecondSetup> b = SecondSetup::LoadIn(setup, form_.MetricUnits(), message);
  const std::optional<Comparison> comparison = b ? Compare(form_, *b, nameOfA_) : std::nullopt;
  if (!comparison) {
    // One line: a refusal's second line, the field it names, follows after a colon.
    std::string text = message.empty() ? "no comparison" : message;
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, ": ");
    messages_.push_back({MessageKind::Error, "--compare " + setup.path + ": " + text});
    return;
  }
  comparison_ = ratiokit::ComparisonLines(*comparison);
  b_ = std::move(b);
}

bool Session::Save(const std::string& path) {
  if (!complete_) return false;
  // With the comparison after the report, as the window's Save writes it.
  const IoResult<> saved = SaveReport(path, form_, comparison_, files_);
  if (saved) return true;
  messages_.push_back({MessageKind::Error, "cannot save " + path + ": " + saved.Reason()});
  saveFailed_ = true;
  return false;
}

std::string Session::ChartSvg(const ChartFile& chart) const {
  if (!performanceAsked_)
    return SceneToSvg(
        BuildGearChart(form_.Tables(), chart.width, chart.height, ChartWith(b_.get(), nameOfA_))
            .scene);
  // One chart's size for each of the two, the wheel force over the run.
  std::optional<CarSeries> a;
  std::optional<CarSeries> b;
  if (performance_) {
    // Named in the legend as the gear chart names them.
    const bool compared = performanceOfB_ && b_;
    a = SeriesOf(performance_->performance, performance_->texts, form_.Tables(),
                 compared ? "A: " + nameOfA_ : std::string());
    if (compared)
      b = SeriesOf(performanceOfB_->performance, performanceOfB_->texts, b_->Form().Tables(),
                   "B: " + b_->Name());
  }
  return SceneToSvg(
      PerformancePicture(a ? &*a : nullptr, b ? &*b : nullptr, chart.width, 2.0 * chart.height));
}

bool Session::WriteSetup(const SetupSave& setup) {
  const IoResult<> written = files_.WriteFile(setup.path, SetupFileText(form_, setup.name, &car_));
  if (written) return true;
  messages_.push_back(
      {MessageKind::Error, "cannot save the setup " + setup.path + ": " + written.Reason()});
  saveFailed_ = true;
  return false;
}

bool Session::WriteFiles(const SessionPlan& plan) {
  bool written = true;
  for (const std::string& path : plan.saveFiles)
    if (written && complete_ && path != kStandardStream) written = Save(path);
  for (const ChartFile& chart : plan.chartFiles)
    if (written && complete_ && chart.path != kStandardStream) written = WriteChart(chart);
  for (const SetupSave& setup : plan.setupFiles)
    if (written && setup.path != kStandardStream) written = WriteSetup(setup);
  return written;
}

std::optional<std::string> Session::StdoutFile(const SessionPlan& plan) const {
  const auto toStdout = [](const std::string& path) { return path == kStandardStream; };
  for (const SetupSave& setup : plan.setupFiles)
    if (toStdout(setup.path)) return SetupFileText(form_, setup.name, &car_);
  if (!complete_) return std::nullopt;
  for (const std::string& path : plan.saveFiles)
    if (toStdout(path)) return ReportFileBytes(form_, comparison_);
  for (const ChartFile& chart : plan.chartFiles)
    if (toStdout(chart.path)) return ChartSvg(chart);
  return std::nullopt;
}

bool Session::WriteChart(const ChartFile& chart) {
  if (!complete_) return false;
  const IoResult<> written = files_.WriteFile(chart.path, ChartSvg(chart));
  if (written) return true;
  messages_.push_back(
      {MessageKind::Error, "cannot write the chart " + chart.path + ": " + written.Reason()});
  saveFailed_ = true;
  return false;
}

}  // namespace ratiokit
