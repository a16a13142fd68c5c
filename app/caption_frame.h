// A group box drawn with its caption on an etched frame line, so that the controls laid out
// in pixel coordinates beneath the caption sit inside the frame.
#pragma once

#include <QGroupBox>

namespace ratiokit {

class CaptionFrame : public QGroupBox {
  Q_OBJECT

 public:
  explicit CaptionFrame(const QString& title, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ratiokit
