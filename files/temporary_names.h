// The hidden file beside a target that a safe write fills before it takes the target's
// place, ".<name>.<hex>.tmp", and the clearing of those that a killed writer left behind.
#pragma once

#include <dirent.h>

#include <string>
#include <string_view>

namespace ratiokit {

// A name not used before by this process, in the target's folder.
std::string NewTemporaryName(const std::string& target);

// True when `entry`, a name in the target's folder, has the form of the target's temporaries.
bool IsTemporaryNameOf(std::string_view entry, std::string_view targetName);

// Removes the target's temporaries that no writer is filling now: a writer holds an
// exclusive flock() on its temporary from creation to rename, and a kill releases it.
// `folder` is the target's folder, opened and not read yet; it stays open for the caller.
void RemoveLeftoverTemporaries(DIR* folder, std::string_view targetName);

}  // namespace ratiokit
