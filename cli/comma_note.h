// Commas in a typed value: the fields read every comma as a thousands separator and drop
// it, so "3,65" reads as 365. ratiokit-report notes a comma that cannot be one.
#pragma once

#include <string_view>

namespace ratiokit {

// True when a comma in `text` is not a thousands group: not in the whole part after a
// digit, or not followed by exactly three digits and then the end, a comma or a full stop.
bool HasStrayComma(std::string_view text);

}  // namespace ratiokit
