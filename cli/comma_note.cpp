#include "cli/comma_note.h"

namespace ratiokit {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool HasStrayComma(std::string_view text) {
  const std::size_t point = text.find('.');
  for (std::size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', at + 1)) {
    if (at > point || at == 0 || !IsDigit(text[at - 1])) return true;
    const std::string_view after = text.substr(at + 1);
    if (after.size() < 3 || !IsDigit(after[0]) || !IsDigit(after[1]) || !IsDigit(after[2]))
      return true;
    if (after.size() > 3 && after[3] != ',' && after[3] != '.') return true;
  }
  return false;
}

}  // namespace ratiokit
