#include "catalogue/apply_gear_set.h"

#include <string>

namespace ratiokit {

void ApplyGearSet(MainFormLogic& form, const GearSet& entry) {
  form.GearSetName = std::string(entry.name);
  for (int n = 1; n <= 6; ++n) form.GearEdit(n).SetText(entry.ratios[n - 1]);
}

}  // namespace ratiokit
