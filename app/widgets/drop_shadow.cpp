#include "app/widgets/drop_shadow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QVector>

namespace ratiokit {

ShadowStrip::ShadowStrip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void ShadowStrip::Place(const QRect& global) {
  setGeometry(global);
  // The pattern follows screen coordinates, so the two strips line up at the corner.
  QVector<QRect> dots;
  for (int y = 0; y < global.height(); ++y) {
    for (int x = (global.x() + global.y() + y) & 1; x < global.width(); x += 2) {
      dots.push_back(QRect(x, y, 1, 1));
    }
  }
  QRegion mask;
  mask.setRects(dots.constData(), static_cast<int>(dots.size()));
  setMask(mask);
}

void ShadowStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Dark));
}

DropShadow::DropShadow(QWidget* window)
    : QObject(window),
      window_(window),
      right_(new ShadowStrip(window)),
      bottom_(new ShadowStrip(window)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &DropShadow::ShowStrips);
  window_->installEventFilter(this);
}

bool DropShadow::IsShown() const {
  return right_ && bottom_ && right_->isVisible() && bottom_->isVisible();
}

bool DropShadow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        // Moving starts with the first move event and ends when they stop coming.
        HideStrips();
        if (window_->isVisible()) settle_.start();
        break;
      case QEvent::Hide:
      case QEvent::WindowDeactivate:
        settle_.stop();
        HideStrips();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void DropShadow::HideStrips() {
  if (right_) right_->hide();
  if (bottom_) bottom_->hide();
}

void DropShadow::ShowStrips() {
  if (!window_->isVisible() || !right_ || !bottom_) return;
  // Wayland lets no client place a window by screen position: the strips would land
  // beside the wrong edge, so the box goes without its shadow there.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  const QRect frame = window_->frameGeometry();
  right_->Place(QRect(frame.right() + 1, frame.top() + kDepth, kDepth, frame.height()));
  bottom_->Place(QRect(frame.left() + kDepth, frame.bottom() + 1, frame.width() - kDepth, kDepth));
  right_->show();
  bottom_->show();
}

}  // namespace ratiokit
