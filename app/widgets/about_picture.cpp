#include "app/widgets/about_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace ratiokit {

QPixmap DrawAboutPicture() {
  QPixmap pixmap(kAboutPictureWidth, kAboutPictureHeight);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);

  const QPointF centre(40, 41);
  const double radius = 38;
  QPainterPath dial;
  dial.moveTo(centre + QPointF(radius, 0));
  dial.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, 180);
  dial.closeSubpath();
  QLinearGradient face(0, 0, 0, kAboutPictureHeight);
  face.setColorAt(0, QColor(0x30, 0x30, 0x38));
  face.setColorAt(1, QColor(0x08, 0x08, 0x10));
  p.setPen(QPen(QColor(0xB0, 0xB0, 0xB8), 2));
  p.setBrush(face);
  p.drawPath(dial);

  // The red zone: the last fifth of the scale.
  const QRectF arc(centre.x() - radius + 5, centre.y() - radius + 5, 2 * radius - 10,
                   2 * radius - 10);
  p.setPen(QPen(QColor(0xE0, 0x20, 0x20), 3, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(arc, 0, 36 * 16);

  p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 1.2));
  constexpr int kTicks = 8;
  for (int i = 0; i <= kTicks; ++i) {
    const double a = std::numbers::pi * (1 - static_cast<double>(i) / kTicks);
    const QPointF dir(std::cos(a), -std::sin(a));
    const double inner = (i % 2 == 0) ? radius - 13 : radius - 10;
    p.drawLine(centre + dir * inner, centre + dir * (radius - 6));
  }

  // The needle just short of the red zone.
  const double needle = std::numbers::pi * 0.27;
  const QPointF tip = centre + QPointF(std::cos(needle), -std::sin(needle)) * (radius - 8);
  p.setPen(QPen(QColor(0xFF, 0x80, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, tip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xC0, 0xC0, 0xC8));
  p.drawEllipse(centre, 4, 4);
  return pixmap;
}

}  // namespace ratiokit
