#include "cli/compare_option.h"

#include <optional>
#include <ostream>

#include "compare/comparison.h"

namespace ratiokit {

std::unique_ptr<SecondSetup> PrintComparison(const MainFormLogic& a, const SetupFile& b,
                                             std::ostream& out, std::ostream& err) {
  const std::string name = SetupName(b);
  std::string message;
  std::unique_ptr<SecondSetup> second = SecondSetup::Load(b, name, message);
  if (second) message = second->CalculateIn(a.MetricUnits());
  const std::optional<Comparison> comparison =
      second && message.empty() ? Compare(a, second->Form(), name) : std::nullopt;
  if (!comparison) {
    err << "ratiokit-report: --compare " << b.path << ": "
        << (message.empty() ? "no comparison" : message) << '\n';
    return nullptr;
  }
  out << '\n';
  for (const std::string& line : ComparisonLines(*comparison)) out << line << '\n';
  return second;
}

ChartComparison ChartWith(const SecondSetup* b, const std::string& settingsFile) {
  if (!b) return {};
  std::string reason;
  const std::optional<SetupFile> a =
      settingsFile.empty() ? std::nullopt : ReadSetupFile(settingsFile, reason);
  return {&b->Form().Tables(), a ? SetupName(*a) : "Current setup", b->Name()};
}

}  // namespace ratiokit
