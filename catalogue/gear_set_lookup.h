// Finding a gear set from what a user types: a built-in entry's handler, a set's name as the
// report header shows it, its menu caption or its menu path (or the end of it), compared without
// regard to case, blanks and punctuation; a prefix that fits one entry is enough.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/gear_set.h"

namespace ratiokit {

enum class GearSetLookupOutcome { Found, Ambiguous, Unknown };

struct GearSetLookup {
  GearSetLookupOutcome outcome = GearSetLookupOutcome::Unknown;
  // Found: the entry. Ambiguous: every entry that fits, in menu order. Unknown: up to
  // five entries that come closest, nearest first; none when nothing is near. Closeness
  // is that of the whole text or of its words one by one, whichever is nearer, so
  // "Toyta W58" finds "Toyota W58 Standard" and "W58 Toyota" does too.
  std::vector<const GearSet*> entries;
};

// A text that fits one entry exactly wins over longer ones it is a prefix of, so
// "mMenuBGHE4Click" is found although "mMenuBGHE4AClick" starts with it. `own`: the user's
// sets (OwnGearSets::Rows()), looked up after the built-in ones by the same rules, so a
// name that both have fits both.
GearSetLookup LookUpGearSet(std::string_view typed, std::span<const GearSet> own = {});

// The same look-up for one who looks up many texts, such as every name of every set: the
// forms of every entry are keyed and sorted once, so a look-up that fits costs the same
// among thousands of sets of one's own as among a few. `own` must outlive it.
class GearSetFinder {
 public:
  explicit GearSetFinder(std::span<const GearSet> own = {});
  GearSetFinder(const GearSetFinder&) = delete;
  GearSetFinder& operator=(const GearSetFinder&) = delete;
  ~GearSetFinder();

  GearSetLookup LookUp(std::string_view typed) const;

 private:
  struct Keys;
  std::unique_ptr<const Keys> keys_;
};

// The entries that hold what is typed anywhere in their handler, name, caption or menu path,
// compared as the look-up compares, in menu order (the user's own after the built-in ones):
// what a search box lists while the user types. None for a text without letters or digits.
std::vector<const GearSet*> SearchGearSets(std::string_view typed,
                                           std::span<const GearSet> own = {});

// What the comparison sees of a text: its ASCII letters in lower case and its digits.
std::string GearSetKey(std::string_view text);

}  // namespace ratiokit
