// How much room a chart text takes, estimated from the advance widths of Arial (and of
// Liberation Sans, its metric twin, which Debian substitutes): the scene is laid out
// without a font engine, and the renderers draw it in that font.
#pragma once

#include <string_view>

#include "chart/scene.h"

namespace ratiokit {

// Above and below the baseline, in ems.
inline constexpr double kFontAscent = 0.905;
inline constexpr double kFontDescent = 0.212;

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool Intersects(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Contains(const Box& other) const {
    return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
  }
};

// The advance width of `text` (UTF-8) at `size` pixels.
double TextWidth(std::string_view text, double size, bool bold);
// The box the text covers, from the ascent to the descent of its font.
Box TextBounds(const TextShape& text);

}  // namespace ratiokit
