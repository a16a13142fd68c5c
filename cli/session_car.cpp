// The car's part of a session: after a complete report, the performance, its comparison
// with B, the searches and the variants.
#include <string_view>
#include <variant>

#include "calc/arithmetic_fault.h"
#include "car/final_drive_solver.h"
#include "car/form_performance.h"
#include "car/gearing.h"
#include "car/parallel_for.h"
#include "car/performance.h"
#include "car/solve_job.h"
#include "cli/session.h"
#include "compare/performance_comparison.h"
#include "compare/variants.h"
#include "settings/setup_file.h"

namespace ratiokit {
namespace {

// The problem after the option of the input it is about, or else after `asked`: the
// option that asked for the model's figures.
std::string ProblemText(const CarProblem& problem, const std::string& asked = "--performance") {
  return (problem.input ? OptionOf(*problem.input) : asked) + ": " + problem.text +
         problem.commandHint;
}

// A variant's column tells the problem of its own value: the option only where an input
// is at fault.
std::string VariantProblemText(const CarProblem& problem) {
  return (problem.input ? OptionOf(*problem.input) + ": " : std::string()) + problem.text +
         problem.commandHint;
}

// The performance of a form's report, or the problem that keeps the model from it; the
// run keeps its states for the charts.
std::variant<FormPerformance, std::string> FiguresOf(const MainFormLogic& form,
                                                     const CarInputs& car) {
  RunOptions options;
  options.trace = true;
  std::variant<FormPerformance, CarProblem> evaluated = PerformanceOf(form, car, options);
  if (const CarProblem* problem = std::get_if<CarProblem>(&evaluated)) return ProblemText(*problem);
  return std::get<FormPerformance>(std::move(evaluated));
}

}  // namespace

void Session::CarError(const std::string& text) {
  messages_.push_back({MessageKind::Error, text});
  carFailed_ = true;
}

void Session::Perform() {
  std::variant<FormPerformance, std::string> figures = FiguresOf(form_, car_);
  if (const std::string* problem = std::get_if<std::string>(&figures)) return CarError(*problem);
  performance_ = std::get<FormPerformance>(std::move(figures));
}

void Session::ComparePerformance() {
  if (!performance_) return;
  std::variant<FormPerformance, std::string> b = FiguresOf(b_->Form(), CarOfB(carOfB_, car_));
  if (const std::string* problem = std::get_if<std::string>(&b))
    return CarError("--compare " + b_->Name() + ": " + *problem);
  performanceOfB_ = std::get<FormPerformance>(std::move(b));
  performanceComparison_ =
      ratiokit::PerformanceComparisonLines(performance_->texts, performanceOfB_->texts, b_->Name());
}

void Session::Solve(const SolveRequest& request) {
  if (const std::optional<CarProblem> problem =
          SearchProblem(form_, car_, request.target, request.gearSets))
    return CarError(ProblemText(*problem, "--solve"));
  SearchRequest search =
      SearchRequestOf(form_, car_, request.target, request.range, request.gearSets);
  search.ownSets = request.ownSets;
  solution_ = Search(search, CoreCount()).texts;
}

void Session::Vary(const VaryRequest& request) {
  VariantRequest variants{request.what, request.values, {}, VariantProblemText};
  for (const std::vector<SessionAction>& actions : request.actions) {
    std::vector<VariantEdit> edits;
    for (const SessionAction& action : actions) {
      edits.push_back([action](MainFormLogic& form) {
        Messages ignored;
        action.run(form, ignored);
        return std::string();
      });
    }
    variants.edits.push_back(std::move(edits));
  }
  variants_ = RunVariants(form_, car_, variants);
  // The table shows "-" for a variant without its figures; the reason ("3.9: ...") is an
  // error too, each line of a Calculate warning after the value.
  for (const std::string& problem : variants_->problems) {
    const std::size_t colon = problem.find(": ");
    const std::string where = "--vary " + problem.substr(0, colon + 2);
    std::string_view text = std::string_view(problem).substr(colon + 2);
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
      CarError(where + std::string(text.substr(0, end)));
      text.remove_prefix(end + 1);
    }
    CarError(where + std::string(text));
  }
}

}  // namespace ratiokit
