// The About box's small waving chequered flag: eight frames drawn in code, cycling.
#pragma once

#include <QImage>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace ratiokit {

inline constexpr int kFlagFrameCount = 8;
inline constexpr int kFlagFrameWidth = 38;
inline constexpr int kFlagFrameHeight = 27;
inline constexpr int kFlagFrameIntervalMs = 150;

// Frame `index` (0 to 7) of the flag, on a transparent background.
QImage DrawFlagFrame(int index);

class FlagAnimation : public QWidget {
  Q_OBJECT

 public:
  explicit FlagAnimation(QWidget* parent = nullptr);

  void Start();
  void Stop();
  bool IsRunning() const { return timer_.isActive(); }
  int CurrentFrame() const { return frame_; }
  int Interval() const { return timer_.interval(); }

  QSize sizeHint() const override { return {kFlagFrameWidth, kFlagFrameHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Advance();

  QVector<QImage> frames_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace ratiokit
