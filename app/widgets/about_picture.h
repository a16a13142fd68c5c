// The About box's picture: a rev counter with its red zone, drawn in code.
#pragma once

#include <QPixmap>

namespace ratiokit {

inline constexpr int kAboutPictureWidth = 80;
inline constexpr int kAboutPictureHeight = 45;

QPixmap DrawAboutPicture();

}  // namespace ratiokit
