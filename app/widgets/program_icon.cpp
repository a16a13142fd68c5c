/*
 * Wraps each compiled-in ARGB array in a QImage, which does not copy it, and adds one pixmap per
 * size to the icon.
 */
#include "app/widgets/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/widgets/program_icon_pixels.h"

namespace ratiokit {

QIcon RatioKitIcon() {
  QIcon icon;
  for (const IconPixels& pixels : ProgramIconPixels()) {
    const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.size, pixels.size,
                       QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace ratiokit
