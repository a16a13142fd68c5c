// The default chart palette that colours the ratio chart's bars by position; the gear
// chart draws each gear in the colour of its bar, so both take it from here.
#pragma once

#include "chart/colour.h"

namespace ratiokit {

inline constexpr int kBarPaletteSize = 16;

// Red, green, yellow, blue, white, gray, fuchsia, teal, navy, maroon, lime, olive,
// purple, silver, aqua, black: the entry for a 0-based position, taken modulo 16.
Colour BarPaletteColour(int position);

}  // namespace ratiokit
