#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace ratiokit {

std::string TrimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits a field text into its sign and its digits (commas dropped); `point` is
// where the full stop stood among the digits, or npos. False when it is no number.
bool Scan(std::string_view text, bool allowPoint, bool& negative, std::string& digits,
          std::size_t& point) {
  text = TrimBlanks(text);
  negative = false;
  point = std::string::npos;
  digits.clear();
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits.push_back(c);
    } else if (c == ',') {
      continue;
    } else if (c == '.' && point == std::string::npos) {
      // Whole-number fields take only a trailing full stop, which reads as nothing.
      if (!allowPoint && text.find_first_not_of(',', i + 1) != std::string_view::npos) return false;
      point = digits.size();
    } else {
      return false;
    }
  }
  return !digits.empty();
}

// The decimal digits of a whole number, held where they are made: no string on the heap
// for each number formatted.
class DigitsText {
 public:
  explicit DigitsText(std::uint64_t digits) {
    const auto [end, ec] = std::to_chars(text_, text_ + sizeof text_, digits);
    size_ = ec == std::errc() ? static_cast<std::size_t>(end - text_) : 0;
  }
  std::string_view View() const { return {text_, size_}; }

 private:
  char text_[24];
  std::size_t size_ = 0;
};

}  // namespace

std::optional<Extended> ParseDecimal(std::string_view text) {
  bool negative = false;
  std::string digits;
  std::size_t point = 0;
  if (!Scan(text, true, negative, digits, point)) return std::nullopt;
  const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point;
  const DecimalReading reading = DecimalToExtended(negative, digits, -static_cast<long>(decimals));
  if (reading.outOfRange) return std::nullopt;
  return Extended::FromBits(reading.value);
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  bool negative = false;
  std::string digits;
  std::size_t point = 0;
  if (!Scan(text, false, negative, digits, point)) return std::nullopt;
  unsigned __int128 magnitude = 0;
  const unsigned __int128 limit = negative ? (static_cast<unsigned __int128>(1) << 63)
                                           : (static_cast<unsigned __int128>(1) << 63) - 1;
  for (char c : digits) {
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  if (negative) return static_cast<std::int64_t>(-static_cast<__int128>(magnitude));
  return static_cast<std::int64_t>(magnitude);
}

SignificantDigits EighteenDigits(Extended value) {
  if (value == 0 || !value.IsFinite()) return {};
  return ExtendedToDecimal(value.Bits(), 18);
}

std::string FormatFixed(Extended value, int decimals) {
  if (decimals < 0) decimals = 0;
  // Eighteen significant digits first: a value within about 1e-17 of a half then counts
  // as the half. `kept` becomes the number times 10^decimals, cut after the digit at
  // 10^-decimals with halves away from zero, without leading zeros: empty for zero.
  const SignificantDigits first = EighteenDigits(value);
  std::string kept;
  if (first.digits != 0) {
    const DigitsText text(first.digits);
    const std::string_view mantissa = text.View();
    const long keep = static_cast<long>(first.exponent) + 1 + decimals;
    const auto size = static_cast<long>(mantissa.size());
    if (keep > 0) {
      kept.assign(mantissa.substr(0, static_cast<std::size_t>(std::min(keep, size))));
      if (keep > size) kept.append(static_cast<std::size_t>(keep - size), '0');
      if (keep < size && mantissa[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i > 0)
          ++kept[i - 1];
        else
          kept.insert(kept.begin(), '1');
      }
    } else if (keep == 0 && mantissa[0] >= '5') {
      kept = "1";
    }
  }
  const bool negative = first.negative && !kept.empty();
  const auto places = static_cast<std::size_t>(decimals);
  if (kept.size() < places + 1) kept.insert(0, places + 1 - kept.size(), '0');
  if (places > 0) kept.insert(kept.size() - places, 1, '.');
  if (negative) kept.insert(0, 1, '-');
  return kept;
}

Extended RoundSignificant15(Extended value) {
  if (value == 0 || !value.IsFinite()) return value;
  const DecimalDigits digits = ExtendedToDecimal(value.Bits(), 15);
  const DecimalReading reading =
      DecimalToExtended(digits.negative, DigitsText(digits.digits).View(), digits.exponent - 14);
  // Where the C library's reading reports a range error it leaves the number as it was.
  return reading.outOfRange ? value : Extended::FromBits(reading.value);
}

std::string RightAlign(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string IntToText(std::int64_t value) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace ratiokit
