#include "app/widgets/flag_animation.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace ratiokit {

namespace {

constexpr int kClothLeft = 4;
constexpr int kClothWidth = 32;
constexpr int kClothTop = 5;
constexpr int kClothHeight = 16;
constexpr int kSquare = 4;
constexpr double kWaveLength = 22;
constexpr double kAmplitude = 3;

}  // namespace

QImage DrawFlagFrame(int index) {
  QImage image(kFlagFrameWidth, kFlagFrameHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const double phase = 2 * std::numbers::pi * index / kFlagFrameCount;

  for (int cx = 0; cx < kClothWidth; ++cx) {
    const double angle = 2 * std::numbers::pi * cx / kWaveLength - phase;
    // The cloth is held still at the pole and flutters more towards its free end.
    const double reach = 0.25 + 0.75 * cx / (kClothWidth - 1);
    const int shift = static_cast<int>(std::lround(kAmplitude * reach * std::sin(angle)));
    const double light = 0.78 + 0.22 * std::cos(angle);
    for (int cy = 0; cy < kClothHeight; ++cy) {
      const bool white = ((cx / kSquare) + (cy / kSquare)) % 2 == 0;
      const int level = static_cast<int>((white ? 255 : 70) * light);
      const int y = kClothTop + cy + shift;
      if (y >= 0 && y < kFlagFrameHeight) {
        image.setPixelColor(kClothLeft + cx, y, QColor(level, level, level));
      }
    }
  }

  QPainter p(&image);
  p.setPen(QColor(0x5A, 0x3C, 0x1E));
  p.drawLine(1, 3, 1, kFlagFrameHeight - 1);
  p.setPen(QColor(0xA0, 0x78, 0x46));
  p.drawLine(2, 3, 2, kFlagFrameHeight - 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD4, 0xA0, 0x17));
  p.drawRect(0, 0, 4, 3);
  return image;
}

FlagAnimation::FlagAnimation(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < kFlagFrameCount; ++i) frames_.push_back(DrawFlagFrame(i));
  timer_.setInterval(kFlagFrameIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &FlagAnimation::Advance);
  setFixedSize(kFlagFrameWidth, kFlagFrameHeight);
}

void FlagAnimation::Start() { timer_.start(); }

void FlagAnimation::Stop() { timer_.stop(); }

void FlagAnimation::Advance() {
  frame_ = (frame_ + 1) % kFlagFrameCount;
  update();
}

void FlagAnimation::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, frames_.at(frame_));
}

}  // namespace ratiokit
