// The ratio chart as a scene: a bar per gear field Calculate found filled, as high as its
// gear ratio, in the colours of the bar palette, on a scale that takes in zero. The page
// draws it from here; the window paints its own three-dimensional look of the same bars.
#pragma once

#include <span>
#include <string>

#include "chart/scene.h"

namespace ratiokit {

inline constexpr const char* kRatioChartTitle = "Graphical Comparison of Ratios";

struct ChartBar {
  double value = 0;
  std::string label;  // "1st"
};

// A scene of `width` by `height` pixels: the title, the axes and the bars; the axes alone
// without bars. Labels that would run together show the gear's number alone.
Scene BuildRatioBarChart(std::span<const ChartBar> bars, double width, double height, bool dark);

}  // namespace ratiokit
