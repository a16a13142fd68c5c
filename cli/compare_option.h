// ratiokit-report's --compare FILE: B calculated from a setup file by a form of its own,
// and its comparison with the session's report.
#pragma once

#include <iosfwd>
#include <string>

#include "calc/main_form_logic.h"
#include "settings/setup_file.h"

namespace ratiokit {

// After A's complete report: one empty line and the comparison table on `out`. A B whose
// Calculate is refused or fails is told on `err` and leaves the table out.
void PrintComparison(const MainFormLogic& a, const SetupFile& b, std::ostream& out,
                     std::ostream& err);

}  // namespace ratiokit
