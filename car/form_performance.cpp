#include "car/form_performance.h"

#include "car/gearing.h"

namespace ratiokit {

std::variant<FormPerformance, CarProblem> PerformanceOf(const MainFormLogic& form,
                                                        const CarInputs& car,
                                                        const RunOptions& options) {
  std::variant<Performance, CarProblem> evaluated =
      EvaluatePerformance(ReportGearing(form), car, options);
  if (CarProblem* problem = std::get_if<CarProblem>(&evaluated)) return std::move(*problem);
  std::vector<std::int64_t> speeds;
  for (const LadderRow& row : form.Tables().ladder) speeds.push_back(row.speed);
  Performance& performance = std::get<Performance>(evaluated);
  PerformanceTexts texts = MakePerformanceTexts(performance, speeds);
  return FormPerformance{std::move(performance), std::move(texts)};
}

}  // namespace ratiokit
