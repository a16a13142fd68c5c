/*
 * Draws a single line of text three times, a dark and a light copy under the coloured caption, so
 * that it looks raised. The setters store a value and ask for a repaint; those that alter the
 * text's extent also tell the layout.
 */
#include "app/widgets/raised_label.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "app/widgets/fonts.h"
#include "app/widgets/text_colours.h"

namespace ratiokit {

RaisedLabel::RaisedLabel(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text), text_color_(palette().color(QPalette::WindowText)) {
  setFont(TitleFont(21));
  setAutoFillBackground(false);
}

void RaisedLabel::setText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

// Gives -1 once a font sized in points has replaced the constructor's.
int RaisedLabel::pixelSize() const { return font().pixelSize(); }

void RaisedLabel::setPixelSize(int pixels) {
  QFont f = font();
  f.setPixelSize(pixels);
  setFont(f);
  updateGeometry();
  update();
}

void RaisedLabel::setTextColor(const QColor& color) {
  text_color_ = color;
  update();
}

QColor RaisedLabel::shownTextColor() const {
  // The background is transparent: behind the caption is the window's colour.
  return TextColourOn(text_color_, palette().color(QPalette::Window));
}

QSize RaisedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  // One pixel of emboss on each side.
  return fm.size(Qt::TextSingleLine, text_) + QSize(2, 2);
}

void RaisedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  // The inset keeps both shifted copies inside the widget: light starts at (0, 0), the caption at
  // (1, 1), dark at (2, 2). The caption goes last, to lie over both.
  const QRect area = rect().adjusted(1, 1, -1, -1);
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
  p.setPen(palette().color(QPalette::Dark));
  p.drawText(area.translated(1, 1), flags, text_);
  p.setPen(palette().color(QPalette::Light));
  p.drawText(area.translated(-1, -1), flags, text_);
  p.setPen(isEnabled() ? shownTextColor()
                       : palette().color(QPalette::Disabled, QPalette::WindowText));
  p.drawText(area, flags, text_);
}

}  // namespace ratiokit
