// The fonts RatioKit's windows ask for, with the fallbacks Linux needs.
#pragma once

#include <QFont>

namespace ratiokit {

// "MS Sans Serif"; where it is missing, Arial (on Debian its metric twin Liberation Sans),
// whose narrow letters fit the fixed label sizes that a generic sans serif overflows.
QFont DialogFont(int pixel_size = 11);
// Arial, falling back to the sans-serif face.
QFont ArialFont(int pixel_size);
// A fixed-pitch face for tables beside the report's (the comparison table, on screen and
// in print): Liberation Mono where Debian's fonts are installed, else any fixed pitch.
QFont TableFont(int pixel_size);
// "Magneto" bold, falling back to a decorative or at least a bold face.
QFont TitleFont(int pixel_size);

}  // namespace ratiokit
