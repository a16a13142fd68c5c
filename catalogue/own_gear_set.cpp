#include "catalogue/own_gear_set.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "calc/arithmetic_fault.h"
#include "calc/numeric_field.h"
#include "catalogue/gear_set_lookup.h"

namespace ratiokit {

namespace {

bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Alphabetical whatever the case; the case decides only between names otherwise equal.
bool Before(std::string_view a, std::string_view b) {
  const auto lower = [](char x, char y) { return Lower(x) < Lower(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower)) return false;
  return a < b;
}

bool SameGroup(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

namespace {

// The first set of each name, found without passing the others.
class SetsByName {
 public:
  explicit SetsByName(const std::vector<OwnGearSet>& sets) {
    for (std::size_t i = 0; i < sets.size(); ++i) first_.emplace(GearSetKey(sets[i].name), i);
  }
  std::optional<std::size_t> Find(std::string_view name) const {
    const auto found = first_.find(GearSetKey(name));
    if (found == first_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::unordered_map<std::string, std::size_t> first_;
};

// The same as the set of `sets` at `at` but for how the name and the group are spelt.
bool AlreadyHeld(const std::vector<OwnGearSet>& sets, std::size_t at, const OwnGearSet& set) {
  const OwnGearSet& held = sets[at];
  return SameGearSetName(held.name, set.name) && SameGroup(held.group, set.group) &&
         held.gears == set.gears;
}

}  // namespace

std::optional<std::string> GearFieldText(std::string_view text) {
  NumericField field("GearEdit", FieldKind::Float, 3);
  if (!field.Acceptable(text)) return std::nullopt;
  try {
    field.SetText(text);
  } catch (const UncheckedError&) {
    return std::nullopt;
  }
  return field.Text();
}

std::optional<std::string> OwnGearSetFault(const OwnGearSet& set) {
  if (GearSetKey(set.name).empty()) return "A gear set's name needs a letter or a digit.";
  if (HoldsControlCharacter(set.name) || HoldsControlCharacter(set.group))
    return "A gear set's name and group are one line without control characters.";
  if (set.name.front() == ' ' || set.name.back() == ' ')
    return "A gear set's name does not begin or end with a blank.";
  if (!set.group.empty() && (set.group.front() == ' ' || set.group.back() == ' '))
    return "A group's name does not begin or end with a blank.";
  if (set.group.find('/') != std::string::npos) return "A group's name cannot hold '/'.";
  if (set.gears.size() > kGearSetMostGears)
    return "A gear set holds " + std::to_string(kGearSetMostGears) + " gears at most.";
  if (set.gears.empty() || set.gears.back().empty()) return "A gear set needs a gear ratio.";
  for (std::size_t g = 0; g < set.gears.size(); ++g) {
    const std::optional<std::string> shown = GearFieldText(set.gears[g]);
    if (!shown || *shown != set.gears[g])
      return "Gear " + std::to_string(g + 1) + " of a gear set, '" + set.gears[g] +
             "', is no ratio as a gear field shows it.";
  }
  return std::nullopt;
}

OwnGearSet CurrentGearSet(const MainFormLogic& form, std::string name, std::string group) {
  OwnGearSet set{std::move(name), std::move(group), {}};
  for (int n = 1; n <= form.GearFieldCount(); ++n) set.gears.push_back(form.GearEdit(n).Text());
  while (!set.gears.empty() && set.gears.back().empty()) set.gears.pop_back();
  return set;
}

bool SameGearSetName(std::string_view a, std::string_view b) {
  return GearSetKey(a) == GearSetKey(b);
}

std::optional<std::size_t> FindOwnGearSet(const std::vector<OwnGearSet>& sets,
                                          std::string_view name) {
  for (std::size_t i = 0; i < sets.size(); ++i)
    if (SameGearSetName(sets[i].name, name)) return i;
  return std::nullopt;
}

std::string GroupSpelling(const std::vector<OwnGearSet>& sets, std::string group) {
  for (const OwnGearSet& other : sets)
    if (SameGroup(other.group, group)) return other.group;
  return group;
}

void PutOwnGearSet(std::vector<OwnGearSet>& sets, OwnGearSet set) {
  set.group = GroupSpelling(sets, std::move(set.group));
  if (const auto at = FindOwnGearSet(sets, set.name)) {
    sets[*at] = std::move(set);
  } else {
    sets.push_back(std::move(set));
  }
}

std::vector<std::string> OwnGearSetGroups(const std::vector<OwnGearSet>& sets) {
  std::vector<std::string> groups;
  std::unordered_set<std::string_view> seen;
  for (const OwnGearSet& set : sets)
    if (!set.group.empty() && seen.insert(set.group).second) groups.push_back(set.group);
  std::sort(groups.begin(), groups.end(), Before);
  return groups;
}

std::vector<std::string> ClashingGearSetNames(const std::vector<OwnGearSet>& sets,
                                              const std::vector<OwnGearSet>& incoming) {
  const SetsByName byName(sets);
  std::vector<std::string> names;
  for (const OwnGearSet& set : incoming) {
    const auto at = byName.Find(set.name);
    if (at && !AlreadyHeld(sets, *at, set)) names.push_back(set.name);
  }
  return names;
}

GearSetMerge PlanGearSetMerge(const std::vector<OwnGearSet>& sets,
                              const std::vector<OwnGearSet>& incoming, bool replace) {
  GearSetMerge merge;
  const SetsByName byName(sets);
  std::unordered_set<std::string> seen;
  for (const OwnGearSet& set : incoming) {
    if (!seen.insert(GearSetKey(set.name)).second) continue;
    const auto at = byName.Find(set.name);
    if (!at) {
      merge.added.push_back(set.name);
    } else if (AlreadyHeld(sets, *at, set)) {
      merge.alreadyThere.push_back(set.name);
      continue;
    } else if (!replace) {
      merge.kept.push_back(set.name);
      continue;
    } else {
      merge.replaced.push_back(set.name);
    }
    merge.toPut.push_back(set);
  }
  return merge;
}

OwnGearSets::OwnGearSets(std::vector<OwnGearSet> sets) : sets_(std::move(sets)) {
  order_.resize(sets_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  // Grouped sets first, as the built-in submenus come before the two leaves at the top.
  std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
    const OwnGearSet& x = sets_[a];
    const OwnGearSet& y = sets_[b];
    if (x.group.empty() != y.group.empty()) return y.group.empty();
    if (x.group != y.group) return Before(x.group, y.group);
    return Before(x.name, y.name);
  });
  menus_.reserve(sets_.size());
  for (const std::size_t i : order_) {
    const std::string& group = sets_[i].group;
    menus_.push_back(std::string(kOwnGearSetsMenu) + (group.empty() ? "" : "/" + group));
  }
  rows_.reserve(sets_.size());
  for (std::size_t row = 0; row < order_.size(); ++row) {
    const OwnGearSet& set = sets_[order_[row]];
    GearSet entry{menus_[row], set.name, {}, set.name, {}};
    for (std::size_t g = 0; g < set.gears.size() && g < entry.ratios.size(); ++g)
      entry.ratios[g] = set.gears[g];
    rows_.push_back(entry);
  }
}

const OwnGearSet* OwnGearSets::SetOf(const GearSet& row) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (&rows_[i] == &row) return &sets_[order_[i]];
  return nullptr;
}

}  // namespace ratiokit
