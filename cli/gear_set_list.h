// --list-gear-sets: the built-in gear sets and the user's own as a user looks them up, in
// text, JSON or CSV.
#pragma once

#include <span>
#include <string>

#include "catalogue/gear_set.h"
#include "catalogue/gear_set_lookup.h"
#include "cli/command_line.h"

namespace ratiokit {

// The shortest of the entry's caption, name and menu path (or the path's end, from one of
// its captions on) that --gear-set takes for this entry alone; the path always is one.
// `own`: the user's sets (OwnGearSets::Rows()), which --gear-set looks up too.
std::string NameToType(const GearSet& entry, std::span<const GearSet> own = {});
// The same with the look-up of the built-in sets and the user's own at hand.
std::string NameToType(const GearSet& entry, const GearSetFinder& finder);

// The built-in entries, then `own`. Text: one line per entry, its path, its name and the
// ratios of the gears it has, in aligned columns; an entry whose name another has too
// ends with what picks it. JSON: an array of objects; CSV: a header and one record per
// entry. Both carry the maker, the path, the caption, the name, the name to type, the
// handler and the ratios with the set's digits: six for a built-in set, as many as it has
// for one's own (CSV: as many columns as the set with the most gears needs, six at least);
// null in JSON and an empty cell in CSV for a gear the set does not have.
std::string GearSetList(OutputFormat format, std::span<const GearSet> own = {});

}  // namespace ratiokit
