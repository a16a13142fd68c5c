// The searches' results as the texts every face shows, formatted once by the one decimal
// formatter in the form's units, and as fixed-pitch lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "car/final_drive_solver.h"

namespace ratiokit {

// The best final drive and the next few, as every face lists them.
inline constexpr std::size_t kFinalDrivesShown = 5;

struct SolveRowTexts {
  std::string gearSet;  // empty for a search over final drives
  std::string finalDrive;
  std::string value;  // empty where the car never gets there
};

struct SolveTexts {
  bool gearSets = false;
  std::string target;               // "0-100 Km/h", "1/4 mile", "top speed", "2500 RPM at 100 Km/h"
  std::string unit;                 // "s", "Km/h", "RPM"
  std::vector<SolveRowTexts> rows;  // best first
};

// The best `shown` final drives.
SolveTexts FinalDriveSolveTexts(const std::vector<FinalDriveResult>& results,
                                const SolveTarget& target, bool metric, std::size_t shown);
// Every gear set, best first.
SolveTexts GearSetSolveTexts(const std::vector<GearSetResult>& results, const SolveTarget& target,
                             bool metric);

// The texts with the speed unit spelt as JSON and CSV spell units ("km/h", "mph") in the
// target and the unit; the report's "Km/h" and "Mph" are the window's captions.
SolveTexts InMachineUnits(SolveTexts texts);

std::vector<std::string> SolveLines(const SolveTexts& texts);

}  // namespace ratiokit
