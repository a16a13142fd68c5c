#include "app/widgets/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPalette>

namespace ratiokit {

LinkLabel::LinkLabel(const QString& caption, const QString& target, QWidget* parent)
    : QLabel(caption, parent),
      target_(target),
      opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  // Only the underline is set, so the rest of the font follows the parent's.
  QFont f;
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  SetTextColor(Qt::blue);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  SetTextColor(Qt::red);
  event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!pressed_) return;
  pressed_ = false;
  const bool over_link = rect().contains(event->position().toPoint());
  if (over_link && opener_) {
    // The result of the open request is not looked at: a failing handler reports nothing.
    opener_(QUrl::fromUserInput(target_.isEmpty() ? text() : target_));
  }
  SetTextColor(Qt::blue);
}

void LinkLabel::SetTextColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  setPalette(pal);
}

}  // namespace ratiokit
