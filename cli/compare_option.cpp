#include "cli/compare_option.h"

#include <optional>

namespace ratiokit {

ChartComparison ChartWith(const SecondSetup* b, const std::string& settingsFile) {
  if (!b) return {};
  std::string reason;
  const std::optional<SetupFile> a =
      settingsFile.empty() ? std::nullopt : ReadSetupFile(settingsFile, reason);
  return {&b->Form().Tables(), a ? SetupName(*a) : "Current setup", b->Name()};
}

}  // namespace ratiokit
