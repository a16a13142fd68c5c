// The gear chart as a widget: the scene of the form's last complete Calculate at the
// widget's size, with the tooltip of the gear in use under the pointer.
#pragma once

#include <QWidget>

#include "chart/gear_chart.h"

namespace ratiokit {

class MainFormLogic;

class GearChartView : public QWidget {
  Q_OBJECT

 public:
  explicit GearChartView(const MainFormLogic& logic, QWidget* parent = nullptr);

  // The report changed (a Calculate ran): draw it anew.
  void Refresh();
  // The second setup drawn over the report from now on; an empty one draws none.
  void SetComparison(ChartComparison comparison);
  const ChartComparison& Comparison() const { return comparison_; }
  // The chart at the widget's present size, in the colours of the widget's palette.
  const GearChart& Chart() const;
  // The same chart as a white picture, for saving, copying and printing.
  GearChart Picture() const;
  // What the tooltip says with the pointer at `pos`; empty for none.
  QString ToolTipAt(QPoint pos) const;

  QSize sizeHint() const override { return {720, 425}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const MainFormLogic& logic_;
  ChartComparison comparison_;
  mutable GearChart chart_;
  mutable bool stale_ = true;

  // What a screen reader says for the picture: the gears' top speeds, or the message.
  void Describe();
};

}  // namespace ratiokit
