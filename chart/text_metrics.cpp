#include "chart/text_metrics.h"

#include <array>

namespace ratiokit {
namespace {

// Arial's advance widths in thousandths of an em for the printable ASCII characters.
constexpr std::array<short, 95> kArialWidths = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p..~
};

// Bold letters are wider; digits keep their width, the rest is near enough.
constexpr double kBoldFactor = 1.1;
constexpr double kOtherWidth = 600;

}  // namespace

double TextWidth(std::string_view text, double size, bool bold) {
  double thousandths = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f)
      thousandths += kArialWidths[byte - 0x20];
    else if ((byte & 0xC0) != 0x80)  // one per character, not per UTF-8 byte
      thousandths += kOtherWidth;
  }
  return thousandths / 1000 * size * (bold ? kBoldFactor : 1);
}

Box TextBounds(const TextShape& t) {
  const double width = TextWidth(t.text, t.size, t.bold);
  const double start = t.align == TextAlign::Left     ? 0
                       : t.align == TextAlign::Centre ? -width / 2
                                                      : -width;
  const double above = kFontAscent * t.size;
  const double below = kFontDescent * t.size;
  if (t.vertical)  // reading upwards: the text runs up from the anchor
    return {t.anchor.x - above, t.anchor.y - start - width, t.anchor.x + below, t.anchor.y - start};
  return {t.anchor.x + start, t.anchor.y - above, t.anchor.x + start + width, t.anchor.y + below};
}

}  // namespace ratiokit
