// A drop shadow along the right and bottom edge of a top-level window.
//
// Two frameless strips beside the window's frame, each masked to a pixel checkerboard
// of the button-shadow colour, so that every second pixel of what lies beneath shows
// through. Shaped windows need no compositor under X11. While the window moves the
// shadow is hidden; it comes back once the window has stayed put for a moment.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace ratiokit {

class ShadowStrip : public QWidget {
  Q_OBJECT

 public:
  explicit ShadowStrip(QWidget* owner);
  // Places the strip at `global` (screen coordinates) with its checkerboard mask.
  void Place(const QRect& global);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class DropShadow : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDepth = 6;
  static constexpr int kSettleMs = 250;

  explicit DropShadow(QWidget* window);

  bool IsShown() const;
  const ShadowStrip* RightStrip() const { return right_; }
  const ShadowStrip* BottomStrip() const { return bottom_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HideStrips();
  void ShowStrips();

  QWidget* window_;
  QPointer<ShadowStrip> right_;
  QPointer<ShadowStrip> bottom_;
  QTimer settle_;
};

}  // namespace ratiokit
