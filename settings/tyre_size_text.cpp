#include "settings/tyre_size_text.h"

namespace ratiokit {

namespace {

// The text before the first `separator`; empty when there is none.
std::string_view Before(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view() : text.substr(0, at);
}

// The text after the first `separator`; empty when there is none.
std::string_view After(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

}  // namespace

TyreSizeTexts SplitTyreSize(std::string_view value) {
  return {std::string(Before(value, '/')), std::string(Before(After(value, '/'), 'x')),
          std::string(After(value, 'x'))};
}

std::string JoinTyreSize(const TyreSizeTexts& parts) {
  return parts.width + "/" + parts.aspect + "x" + parts.rim;
}

}  // namespace ratiokit
