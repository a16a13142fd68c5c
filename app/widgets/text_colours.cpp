#include "app/widgets/text_colours.h"

#include <QEvent>
#include <QRgba64>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace ratiokit {

namespace {

constexpr double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Linear() of the 256 channel values of a colour given in 8 bits, as QColor's redF() has
// them (v * 257 / 65535 in float), worked out by the compiler: every designed colour and
// palette colour is one, so the checks at start-up need neither pow() nor libm's pages.
constexpr std::array<double, 256> kLinear8 = [] {
  std::array<double, 256> table{};
  for (int v = 0; v < 256; ++v) table[v] = Linear(static_cast<float>(v * 257) / 65535.0f);
  return table;
}();

// `value` is the channel's 16 bits, `channel` the same as a fraction (redF() and the like).
double LinearChannel(quint16 value, float channel) {
  return value % 257 == 0 ? kLinear8[value / 257] : Linear(channel);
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
  const QRgba64 v = c.rgba64();
  return 0.2126 * LinearChannel(v.red(), c.redF()) + 0.7152 * LinearChannel(v.green(), c.greenF()) +
         0.0722 * LinearChannel(v.blue(), c.blueF());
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
