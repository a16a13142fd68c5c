// RatioKit's program icon, drawn in code so that no image file has to ship.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace ratiokit {

// Two meshing gears, at 16, 32 and 48 pixels.
QIcon RatioKitIcon();
QPixmap DrawRatioKitIcon(int size);

}  // namespace ratiokit
