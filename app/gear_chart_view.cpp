#include "app/gear_chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "app/scene_painter.h"
#include "calc/main_form_logic.h"

namespace ratiokit {

GearChartView::GearChartView(const MainFormLogic& logic, QWidget* parent)
    : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("GearChartView"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void GearChartView::Refresh() {
  stale_ = true;
  QToolTip::hideText();
  update();
}

void GearChartView::SetComparison(ChartComparison comparison) {
  comparison_ = std::move(comparison);
  Refresh();
}

const GearChart& GearChartView::Chart() const {
  // Built on demand: a resize or a Calculate only marks it stale.
  if (stale_) {
    chart_ = BuildGearChart(logic_.Tables(), width(), height(), comparison_);
    stale_ = false;
  }
  return chart_;
}

QString GearChartView::ToolTipAt(QPoint pos) const {
  return QString::fromStdString(GearChartTooltip(Chart(), {pos.x() + 0.5, pos.y() + 0.5}));
}

void GearChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintScene(painter, Chart().scene);
}

void GearChartView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stale_ = true;
}

void GearChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const QString tip = ToolTipAt(pos);
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(event->globalPosition().toPoint(), tip, this);
  QWidget::mouseMoveEvent(event);
}

void GearChartView::leaveEvent(QEvent* event) {
  QToolTip::hideText();
  QWidget::leaveEvent(event);
}

}  // namespace ratiokit
