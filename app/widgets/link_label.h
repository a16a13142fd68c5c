// A label that opens its target in the desktop's mail client or browser when clicked, or
// when it has the focus (Tab reaches it) and Enter or Space is pressed.
#pragma once

#include <QLabel>
#include <QString>
#include <QUrl>
#include <functional>

namespace ratiokit {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  using Opener = std::function<void(const QUrl&)>;

  // An empty target opens the caption instead.
  LinkLabel(const QString& caption, const QString& target, QWidget* parent = nullptr);

  // The opener defaults to QDesktopServices::openUrl; tests hand in their own.
  void setOpener(Opener opener) { opener_ = std::move(opener); }
  bool isPressed() const { return pressed_; }
  // Opens the target, or the caption when there is none.
  void open();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetTextColor(const QColor& color);

  QString target_;
  Opener opener_;
  bool pressed_ = false;
};

}  // namespace ratiokit
