#include "cli/compare_option.h"

#include <optional>

namespace ratiokit {

ChartComparison ChartWith(const SecondSetup* b, const std::string& settingsFile) {
  if (!b) return {};
  std::string name = "Current setup";
  if (!settingsFile.empty()) {
    if (const IoResult<SetupFile> a = ReadSetupFile(settingsFile)) name = SetupName(a.Value());
  }
  return {&b->Form().Tables(), name, b->Name()};
}

}  // namespace ratiokit
