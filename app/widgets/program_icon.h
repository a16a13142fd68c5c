// RatioKit's program icon for the window and the About box, rendered at build time from
// the same SVG file that is installed as the desktop icon.
#pragma once

#include <QIcon>

namespace ratiokit {

// Two meshing gears, at 16, 32 and 48 pixels.
QIcon RatioKitIcon();

}  // namespace ratiokit
