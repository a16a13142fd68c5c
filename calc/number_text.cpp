#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace ratiokit {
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

}  // namespace

std::optional<long double> ParseDecimal(std::string_view text) {
  bool negative = false;
  std::string digits;
  std::size_t point = 0;
  if (!Scan(text, true, negative, digits, point)) return std::nullopt;
  std::string clean = negative ? "-" : "";
  if (point == std::string::npos) {
    clean += digits;
  } else {
    clean += digits.substr(0, point);
    if (point == 0) clean += '0';
    clean += '.';
    clean += digits.substr(point);
  }
  long double value = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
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

std::string FormatFixed(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string whole;
  std::string fraction(static_cast<std::size_t>(decimals), '0');
  bool negative = false;
  if (value != 0 && std::isfinite(value)) {
    // Eighteen significant digits first: a value within about 1e-17 of a half
    // then counts as the half.
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    std::string sci(buf, ec == std::errc() ? end : buf);
    negative = sci.front() == '-';
    if (negative) sci.erase(0, 1);
    const std::size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string mantissa = sci.substr(0, 1) + sci.substr(2, e - 2);  // 18 digits

    // Digits before the point: exponent + 1 (may be zero or negative).
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string kept;
    if (keep <= 0) {
      kept = (keep == 0 && mantissa[0] >= '5') ? "1" : "";
    } else if (keep >= static_cast<long>(mantissa.size())) {
      kept = mantissa + std::string(static_cast<std::size_t>(keep) - mantissa.size(), '0');
    } else {
      kept = mantissa.substr(0, static_cast<std::size_t>(keep));
      if (mantissa[static_cast<std::size_t>(keep)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
          kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0)
          ++kept[static_cast<std::size_t>(i)];
        else
          kept.insert(kept.begin(), '1');
      }
    }
    // `kept` holds the number times 10^decimals as whole digits.
    if (kept.size() < static_cast<std::size_t>(decimals) + 1)
      kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    if (whole == "0" && fraction.find_first_not_of('0') == std::string::npos) negative = false;
  } else {
    whole = "0";
  }
  std::string text = negative ? "-" + whole : whole;
  if (decimals > 0) text += "." + fraction;
  return text;
}

long double RoundSignificant15(long double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  long double rounded = value;
  std::from_chars(buf, end, rounded);
  return ec == std::errc() ? rounded : value;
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
