// The stored form of a tyre size, "175/65x14": width, "/", aspect ratio, "x", rim.
#pragma once

#include <string>
#include <string_view>

namespace ratiokit {

struct TyreSizeTexts {
  std::string width;
  std::string aspect;
  std::string rim;
};

// Only "/" and lower-case "x" separate; a part that is missing is empty. The rim is
// what follows the first "x" of the whole text, wherever it stands.
TyreSizeTexts SplitTyreSize(std::string_view value);
std::string JoinTyreSize(const TyreSizeTexts& parts);

}  // namespace ratiokit
