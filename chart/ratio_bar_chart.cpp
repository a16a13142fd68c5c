#include "chart/ratio_bar_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/number_text.h"
#include "chart/bar_palette.h"
#include "chart/plot_frame.h"
#include "chart/text_metrics.h"
#include "chart/ticks.h"

namespace ratiokit {
namespace {

constexpr double kTextSize = 11;
constexpr double kTickLength = 3;
constexpr double kBarWidthShare = 0.9;

struct Look {
  Colour background;
  Colour plotFill;
  Colour grid;
  Colour frame;
  Colour ink;
  // Around every bar, so that the white and the black bar stay visible.
  Colour outline;
};

constexpr Look kLight{{0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xAA}, {0xC8, 0xC8, 0x90},
                      {0x60, 0x60, 0x60}, {0x20, 0x20, 0x20}, {0x30, 0x30, 0x30}};
constexpr Look kDark{{0x1E, 0x20, 0x24}, {0x2A, 0x2D, 0x33}, {0x45, 0x49, 0x52},
                     {0xA8, 0xA8, 0xA8}, {0xE8, 0xE8, 0xE8}, {0xB0, 0xB0, 0xB0}};

double Finite(double v) { return std::isfinite(v) ? v : 0; }

TextShape Text(Point anchor, std::string text, TextAlign align, Colour colour, std::string tag) {
  return ChartText(anchor, std::move(text), align, std::move(tag), colour, kTextSize);
}

// "10th" becomes "10": where the ordinals would run together, the numbers still fit.
std::string NumberOnly(const std::string& label) {
  std::string digits;
  for (const char c : label)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

}  // namespace

Scene BuildRatioBarChart(std::span<const ChartBar> bars, double width, double height, bool dark) {
  const Look& k = dark ? kDark : kLight;
  Scene scene;
  scene.width = width;
  scene.height = height;
  scene.background = k.background;
  const double line = (kFontAscent + kFontDescent) * kTextSize;
  scene.shapes.push_back(Text({width / 2, 4 + kFontAscent * kTextSize}, kRatioChartTitle,
                              TextAlign::Centre, k.ink, "title"));

  double low = 0;
  double high = 0;
  for (const ChartBar& bar : bars) {
    low = std::min(low, Finite(bar.value));
    high = std::max(high, Finite(bar.value));
  }
  const double top = 4 + line + 6;
  const double bottom = height - 4 - line - kTickLength;
  const double plotHeight = std::max(1.0, bottom - top);
  const int intervals = std::max(1, static_cast<int>(plotHeight / (line * 1.6)));
  const AxisScale scale = RoundScale(low, high, intervals).value_or(AxisScale{});
  const int ticks = static_cast<int>(std::lround((scale.maximum - scale.minimum) / scale.step));
  std::vector<std::string> tickTexts;
  double labelWidth = 0;
  for (int i = 0; i <= ticks && !bars.empty(); ++i) {
    tickTexts.push_back(FormatFixed(scale.minimum + i * scale.step, scale.decimals));
    labelWidth = std::max(labelWidth, TextWidth(tickTexts.back(), kTextSize, false));
  }
  const double left = 6 + labelWidth + kTickLength + 2;
  const double right = std::max(left + 1, width - 8);
  const auto y = [&](double v) {
    return bottom - (v - scale.minimum) / (scale.maximum - scale.minimum) * plotHeight;
  };

  scene.shapes.push_back(RectShape{left, top, right - left, bottom - top, k.plotFill, "plot"});
  for (int i = 0; i < static_cast<int>(tickTexts.size()); ++i) {
    const double at = y(scale.minimum + i * scale.step);
    scene.shapes.push_back(LineShape{{left, at}, {right, at}, {k.grid, 1}, "grid"});
    scene.shapes.push_back(LineShape{{left - kTickLength, at}, {left, at}, {k.frame, 1}, "tick y"});
    scene.shapes.push_back(Text({left - kTickLength - 2, at + kTextSize * 0.35}, tickTexts[i],
                                TextAlign::Right, k.ink, "tick label y"));
  }

  const double slot = bars.empty() ? 0 : (right - left) / static_cast<double>(bars.size());
  double widest = 0;
  for (const ChartBar& bar : bars)
    widest = std::max(widest, TextWidth(bar.label, kTextSize, false));
  const bool numbersOnly = widest > slot - 3;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double value = Finite(bars[i].value);
    const double barWidth = slot * kBarWidthShare;
    const double x = left + static_cast<double>(i) * slot + (slot - barWidth) / 2;
    const double from = y(std::max(value, 0.0));
    const double to = y(std::min(value, 0.0));
    const std::string tag = "bar " + std::to_string(i + 1);
    scene.shapes.push_back(
        RectShape{x, from, barWidth, to - from, BarPaletteColour(static_cast<int>(i)), tag});
    scene.shapes.push_back(PolylineShape{
        {{x, from}, {x + barWidth, from}, {x + barWidth, to}, {x, to}}, {k.outline, 1}, true, tag});
    const std::string label = numbersOnly ? NumberOnly(bars[i].label) : bars[i].label;
    scene.shapes.push_back(Text({x + barWidth / 2, bottom + kTickLength + kFontAscent * kTextSize},
                                label, TextAlign::Centre, k.ink, "bar label"));
  }
  scene.shapes.push_back(LineShape{{left, top}, {left, bottom}, {k.frame, 1}, "axis y"});
  scene.shapes.push_back(LineShape{{left, y(0)}, {right, y(0)}, {k.frame, 1}, "axis x"});
  return scene;
}

}  // namespace ratiokit
