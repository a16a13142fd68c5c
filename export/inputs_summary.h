// The report header's inputs on one line, for the top of a printed gear chart.
#pragma once

#include <string>

#include "calc/main_form_logic.h"

namespace ratiokit {

// "Gear set: ... | Ratios: 3.462 1.950 ... | Final: 3.650 | RPM Limit: 6500 | ...", each
// figure as the header writes it. Like the header it reads the inputs as they stand now.
std::string InputsSummary(const MainFormLogic& form);

}  // namespace ratiokit
