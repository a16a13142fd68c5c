// The program icon's pixels, rendered from data/ratiokit.svg and compiled in at build time,
// so that start-up neither decodes an image file nor loads Qt's image plugins for it.
#pragma once

#include <cstdint>
#include <span>

namespace ratiokit {

struct IconPixels {
  int size;                   // width and height
  const std::uint32_t* argb;  // size * size pixels, premultiplied 0xAARRGGBB, rows top down
};

std::span<const IconPixels> ProgramIconPixels();

}  // namespace ratiokit
