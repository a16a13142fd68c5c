// The hidden file beside a target that a safe write fills before it takes the target's
// place, ".<name>.<hex>.tmp", and the clearing of those that a killed writer left behind.
#pragma once

#include <string>
#include <string_view>

namespace ratiokit {

// A name not used before by this process, in the target's folder.
std::string NewTemporaryName(const std::string& target);

// True when `entry`, a name in the target's folder, has the form of the target's temporaries.
bool IsTemporaryNameOf(std::string_view entry, std::string_view targetName);

// Removes the target's temporaries that no writer is filling now: a writer holds an
// exclusive flock() on its temporary from creation to rename, and a kill releases it.
void RemoveLeftoverTemporaries(const std::string& target);

}  // namespace ratiokit
