// The built-in gear sets: one row per entry, in menu order, duplicates included.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace ratiokit {

struct GearSet {
  // The TMainForm handler that both menu leaves of this entry call.
  std::string_view handler;
  // What a pick stores in GearSetName.
  std::string_view name;
  // The texts put into GearEdit1..GearEdit6; "0.000" for a gear the box does not have.
  std::array<std::string_view, 6> ratios;
};

const std::vector<GearSet>& GearSetCatalogue();

// The entry bound to `handler` (e.g. "mMenuW58Click"), or nullptr when there is none.
const GearSet* FindGearSet(std::string_view handler);

}  // namespace ratiokit
