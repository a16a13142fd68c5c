#include "app/widgets/text_colours.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ratiokit {

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Follows the palette of the widget it watches; one per widget.
class TextColourKeeper : public QObject {
 public:
  TextColourKeeper(QWidget& widget, QPalette::ColorRole role)
      : QObject(&widget), widget_(widget), role_(role) {
    setObjectName(QStringLiteral("TextColourKeeper"));
    widget.installEventFilter(this);
  }

  void SetDesigned(const QColor& designed) {
    designed_ = designed;
    Apply();
  }

  QPalette::ColorRole Role() const { return role_; }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ParentChange)
      Apply();
    return false;
  }

 private:
  void Apply() {
    const QColor wanted = TextColourOn(designed_, widget_.palette().color(QPalette::Window));
    // Setting the colour sends another palette change, which then finds it in place.
    if (widget_.palette().color(role_) == wanted) return;
    QPalette palette = widget_.palette();
    palette.setColor(role_, wanted);
    widget_.setPalette(palette);
  }

  QWidget& widget_;
  QPalette::ColorRole role_;
  QColor designed_;
};

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor c = colour.toRgb();
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
  return ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
}

QColor TextColourOn(const QColor& designed, const QColor& background) {
  if (!IsDark(background)) return designed;
  const QColor hsl = designed.toHsl();
  // Greys have no hue (-1): they stay grey.
  const float hue = std::max(0.0f, hsl.hslHueF());
  const float saturation = hsl.hslHueF() < 0 ? 0.0f : hsl.hslSaturationF();
  float lightness = std::max(0.5f, 1.0f - hsl.lightnessF());
  QColor light = QColor::fromHslF(hue, saturation, lightness);
  while (ContrastRatio(light, background) < kMinimumTextContrast && lightness < 1.0f) {
    lightness = std::min(1.0f, lightness + 0.02f);
    light = QColor::fromHslF(hue, saturation, lightness);
  }
  return light.toRgb();
}

void KeepTextColour(QWidget& widget, const QColor& designed, QPalette::ColorRole role) {
  for (QObject* child : widget.children()) {
    auto* keeper = dynamic_cast<TextColourKeeper*>(child);
    if (keeper != nullptr && keeper->Role() == role) {
      keeper->SetDesigned(designed);
      return;
    }
  }
  (new TextColourKeeper(widget, role))->SetDesigned(designed);
}

}  // namespace ratiokit
