#include "app/widgets/link_label.h"

#include "app/widgets/text_colours.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionFocusRect>

namespace ratiokit {

namespace {

// A link to assistive technology: its caption as the name, its hint as the description, and
// a press action that opens it.
class LinkLabelAccessible : public QAccessibleWidget {
 public:
  explicit LinkLabelAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const LinkLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) static_cast<LinkLabel*>(widget())->open();
  }
};

QAccessibleInterface* LinkLabelInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("ratiokit::LinkLabel") && object->isWidgetType())
    return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
  return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(const QString& caption, const QString& target, QWidget* parent)
    : QLabel(caption, parent),
      target_(target),
      opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  // Only the underline is set, so the rest of the font follows the parent's.
  QFont f;
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the link; a click opens it without taking the focus.
  setFocusPolicy(Qt::TabFocus);
  SetTextColor(Qt::blue);
  static const bool accessible = [] {
    QAccessible::installFactory(LinkLabelInterface);
    return true;
  }();
  Q_UNUSED(accessible);
}

void LinkLabel::open() {
  // The result of the open request is not looked at: a failing handler reports nothing.
  if (opener_) opener_(QUrl::fromUserInput(target_.isEmpty() ? text() : target_));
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
  if (rect().contains(event->position().toPoint())) open();
  SetTextColor(Qt::blue);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    open();
    return;
  }
  QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // A label draws no focus of its own; without this the keyboard user cannot see where Tab went.
  QPainter p(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

void LinkLabel::SetTextColor(const QColor& color) { KeepTextColour(*this, color); }

}  // namespace ratiokit
