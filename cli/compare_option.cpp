#include "cli/compare_option.h"

#include <optional>
#include <ostream>

#include "compare/comparison.h"
#include "compare/second_setup.h"

namespace ratiokit {

void PrintComparison(const MainFormLogic& a, const SetupFile& b, std::ostream& out,
                     std::ostream& err) {
  const std::string name = SetupName(b);
  std::string message;
  std::unique_ptr<SecondSetup> second = SecondSetup::Load(b, name, message);
  if (second) message = second->CalculateIn(a.MetricUnits());
  const std::optional<Comparison> comparison =
      second && message.empty() ? Compare(a, second->Form(), name) : std::nullopt;
  if (!comparison) {
    err << "ratiokit-report: --compare " << b.path << ": "
        << (message.empty() ? "no comparison" : message) << '\n';
    return;
  }
  out << '\n';
  for (const std::string& line : ComparisonLines(*comparison)) out << line << '\n';
}

}  // namespace ratiokit
