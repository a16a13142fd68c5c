// What the model takes from the form: the overall ratios of the gears of the last complete
// Calculate, the tyre and the RPM limit, in the model's units.
#pragma once

#include <vector>

#include "calc/main_form_logic.h"

namespace ratiokit {

struct Gearing {
  std::vector<double> overallRatios;  // 1st to top
  double circumference = 0;           // the tyre's rolling circumference, m
  double rpmLimit = 0;
  bool metric = true;
};

// From the form's state after a complete Calculate: its gear count, overall ratios, tyre
// circumference, RPM limit and units.
Gearing GearingOf(const MainFormLogic& form);

// What GearingOf gave right after the form's last complete Calculate, whatever its fields
// were given since, so that the car's figures stand beside the report they belong to; no
// gears without a report.
Gearing ReportGearing(const MainFormLogic& form);

}  // namespace ratiokit
