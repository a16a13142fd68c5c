// The fonts RatioKit's windows and its print ask for, each built here only. Linux lacks
// several of the families they were designed in; each is resolved once, on first use, to a
// family this machine has, so that no later font makes fontconfig search for it again.
#pragma once

#include <QFont>

namespace ratiokit {

// "MS Sans Serif"; where it is missing, Arial's metric twin Liberation Sans (or Arial), whose
// narrow letters fit the fixed label sizes that a generic sans serif overflows.
QFont DialogFont(int pixel_size = 11);
// Arial, falling back to the sans-serif face.
QFont ArialFont(int pixel_size);
// A fixed-pitch face for tables beside the report's (the comparison table, on screen and
// in print): Liberation Mono where Debian's fonts are installed, else any fixed pitch.
QFont TableFont(int pixel_size);
// "Magneto" bold; where it is missing DejaVu Sans bold (what the font matching picks for it
// on Debian), else the face the matching picks for a decorative bold.
QFont TitleFont(int pixel_size);
// The fixed pitch of the results view: Liberation Mono (the scripts install it; crisp at
// these sizes, and Courier New's metric twin) before Courier New or Courier, then any
// fixed-pitch face.
QFont FixedPitchFont(int pixel_size);
// The printed report's font: the same face at 10 points.
QFont PrintFont();

}  // namespace ratiokit
