/*
 * Paints a group box by hand: the etched frame first, then a strip of window colour that breaks
 * its top line, then the caption in that gap.
 */
#include "app/caption_frame.h"

#include <QPainter>

namespace ratiokit {

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void CaptionFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  const int lineY = fm.height() / 2;
  // drawRect covers one pixel more than the given size: at width 100 the dark frame spans x 0 to
  // 98 and its light copy 1 to 99.
  const QRect frame = rect().adjusted(0, lineY, -2, -2);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(frame);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(frame.translated(1, 1));
  const QString caption = fm.elidedText(title(), Qt::ElideRight, width() - 16);
  const QRect captionRect(8, 0, fm.horizontalAdvance(caption), fm.height());
  p.fillRect(captionRect, palette().color(QPalette::Window));
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
}

}  // namespace ratiokit
