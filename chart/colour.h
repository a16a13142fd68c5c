// A colour as the chart scene and both of its renderers take it.
#pragma once

#include <cstdint>

namespace ratiokit {

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  double alpha = 1;  // 0 transparent to 1 opaque

  friend bool operator==(const Colour&, const Colour&) = default;
};

}  // namespace ratiokit
