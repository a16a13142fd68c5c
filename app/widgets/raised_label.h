// The raised-style title label: the caption embossed over a transparent background.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace ratiokit {

class RaisedLabel : public QWidget {
  Q_OBJECT

 public:
  explicit RaisedLabel(const QString& text, QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  int pixelSize() const;
  void setPixelSize(int pixels);
  void setTextColor(const QColor& color);
  // The colour the caption is drawn in: textColor() on a light window, its light counterpart
  // on a dark one.
  QColor shownTextColor() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor text_color_;
};

}  // namespace ratiokit
