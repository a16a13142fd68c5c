// ratiokit-report's --compare FILE: what the charts draw besides the session's report (the
// session makes B and the comparison table).
#pragma once

#include <memory>
#include <string>

#include "calc/main_form_logic.h"
#include "chart/gear_chart.h"
#include "compare/second_setup.h"
#include "settings/setup_file.h"

namespace ratiokit {

// What the charts draw with B: A's name is its settings file's setup name, when the session
// started from one.
ChartComparison ChartWith(const SecondSetup* b, const std::string& settingsFile);

}  // namespace ratiokit
