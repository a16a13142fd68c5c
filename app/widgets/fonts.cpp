#include "app/widgets/fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace ratiokit {

QFont DialogFont(int pixel_size) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixel_size);
  // fontconfig substitutes any missing family silently, so ask what was really matched.
  if (QFontInfo(f).family().compare(f.family(), Qt::CaseInsensitive) != 0) {
    f.setFamily(QStringLiteral("Arial"));
  }
  return f;
}

QFont ArialFont(int pixel_size) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixel_size);
  return f;
}

QFont TableFont(int pixel_size) {
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                 QStringLiteral("DejaVu Sans Mono")});
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPixelSize(pixel_size);
  return f;
}

QFont TitleFont(int pixel_size) {
  QFont f(QStringLiteral("Magneto"));
  f.setStyleHint(QFont::Decorative);
  f.setBold(true);
  f.setPixelSize(pixel_size);
  return f;
}

}  // namespace ratiokit
