// ratiokit-report's --compare FILE: B calculated from a setup file by a form of its own,
// and its comparison with the session's report.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "calc/main_form_logic.h"
#include "chart/gear_chart.h"
#include "compare/second_setup.h"
#include "settings/setup_file.h"

namespace ratiokit {

// After A's complete report: one empty line and the comparison table on `out`, and B for
// the charts that follow. A B whose Calculate is refused or fails is told on `err`, leaves
// the table out and gives nothing.
std::unique_ptr<SecondSetup> PrintComparison(const MainFormLogic& a, const SetupFile& b,
                                             std::ostream& out, std::ostream& err);

// What the charts draw with B: A's name is its settings file's setup name, when the session
// started from one.
ChartComparison ChartWith(const SecondSetup* b, const std::string& settingsFile);

}  // namespace ratiokit
