// The inputs as RatioKit.ini stores them under Defaults, and their loading into the form at
// start-up: a value whose handler faults is left out, its field empty, and the others load
// in their usual order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/main_form_logic.h"
#include "files/ini_document.h"

namespace ratiokit {

inline constexpr const char* kMainSection = "Main";
inline constexpr const char* kDefaultsSection = "Defaults";

// The Defaults keys in the order start-up reads them.
inline constexpr std::array<const char*, 11> kInputKeys = {
    "Final", "RevMax", "MaxPower", "TyreDiam", "TyreSize", "Gear1",
    "Gear2", "Gear3",  "Gear4",    "Gear5",    "Gear6"};

// A value left out, and the fault it raised.
struct LeftOut {
  std::string key;
  std::string reason;
};

// Each key's stored text, in the order of kInputKeys; an absent key is empty.
using StoredInputs = std::array<std::string, kInputKeys.size()>;

StoredInputs ReadStoredInputs(const IniDocument& ini);

// Loads `inputs` and then the unit choice into a form that has begun its start-up, in the
// usual order. A value whose handler faults is left out: its field is empty, as if it had
// been stored empty. A gear's change handler multiplies by the final drive, so its fault
// is the final drive's when the final drive faults with a 1st gear of 1, and the gear's
// otherwise; a fault of the unit handler is the diameter's or the size's, whichever the
// tyre came from, and a diameter left out makes way for the size. Returns the values left
// out, in the order of kInputKeys.
std::vector<LeftOut> LoadStoredInputs(MainFormLogic& form, const StoredInputs& inputs, bool metric);

}  // namespace ratiokit
