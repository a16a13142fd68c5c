#include "app/widgets/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace ratiokit {

namespace {

// A gear outline in a 32-unit design grid; `phase` turns it by a fraction of a tooth.
QPainterPath GearPath(QPointF centre, double outer, double root, int teeth, double phase) {
  QPolygonF outline;
  const double pitch = 2 * std::numbers::pi / teeth;
  for (int i = 0; i < teeth; ++i) {
    const double a = (i + phase) * pitch;
    // Trapezoid teeth: root, flank up, tip, flank down.
    const double corners[4][2] = {{a - 0.5 * pitch, root},
                                  {a - 0.22 * pitch, outer},
                                  {a + 0.22 * pitch, outer},
                                  {a + 0.5 * pitch, root}};
    for (const auto& c : corners) {
      outline << centre + QPointF(c[1] * std::cos(c[0]), c[1] * std::sin(c[0]));
    }
  }
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  return path;
}

void DrawGear(QPainter& p, QPointF centre, double outer, double root, int teeth, double phase,
              const QColor& color) {
  QPainterPath body = GearPath(centre, outer, root, teeth, phase);
  QPainterPath hub;
  hub.addEllipse(centre, root * 0.32, root * 0.32);
  p.setPen(QPen(color.darker(220), 1.0));
  QRadialGradient shine(centre - QPointF(outer * 0.4, outer * 0.4), outer * 2);
  shine.setColorAt(0, color.lighter(150));
  shine.setColorAt(1, color.darker(130));
  p.setBrush(shine);
  p.drawPath(body.subtracted(hub));
}

}  // namespace

QPixmap DrawRatioKitIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  // Both gears are phased so that on the line between the centres the big gear shows a
  // gap and the small gear a tooth.
  DrawGear(p, QPointF(12.5, 12.5), 11.5, 8.8, 10, 0.75, QColor(0x90, 0x98, 0xA8));
  DrawGear(p, QPointF(23.6, 23.6), 7.6, 5.2, 6, 0.75, QColor(0xB0, 0x40, 0x40));
  return pixmap;
}

QIcon RatioKitIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) icon.addPixmap(DrawRatioKitIcon(size));
  return icon;
}

}  // namespace ratiokit
