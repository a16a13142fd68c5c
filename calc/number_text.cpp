#include "calc/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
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

using Wide = unsigned __int128;

constexpr std::uint64_t kPowersOfFive[] = {1ULL,
                                           5ULL,
                                           25ULL,
                                           125ULL,
                                           625ULL,
                                           3125ULL,
                                           15625ULL,
                                           78125ULL,
                                           390625ULL,
                                           1953125ULL,
                                           9765625ULL,
                                           48828125ULL,
                                           244140625ULL,
                                           1220703125ULL,
                                           6103515625ULL,
                                           30517578125ULL,
                                           152587890625ULL,
                                           762939453125ULL,
                                           3814697265625ULL,
                                           19073486328125ULL,
                                           95367431640625ULL,
                                           476837158203125ULL,
                                           2384185791015625ULL,
                                           11920928955078125ULL,
                                           59604644775390625ULL,
                                           298023223876953125ULL,
                                           1490116119384765625ULL,
                                           7450580596923828125ULL};
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL};
constexpr int kMaxScale = 27;  // 5^27 is the last power of five below 2^64

// x = m * 2^(e - 64) with m the 64-bit significand of the x87 extended format, whose leading
// bit is stored (frexp's fraction times 2^64), read from the bits: frexp and ldexp on long
// double are slow library calls. False for what is not a positive normal number.
bool SplitExtended(long double x, std::uint64_t& m, int& e) {
  static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format");
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  std::uint16_t signAndExponent = 0;
  std::memcpy(&m, bytes, sizeof m);
  std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
  const int biased = signAndExponent & 0x7fff;
  if ((signAndExponent & 0x8000) != 0 || biased == 0 || biased == 0x7fff || (m >> 63) == 0)
    return false;
  e = biased - 16383 + 1;
  return true;
}

// `count` significant digits (at most 18) by exact integer arithmetic, for the sizes the
// program shows (about 1e-10 to 1e17): x = m * 2^q, so x * 10^s = m * 5^s * 2^(q + s) with
// m below 2^64 and 5^s below 2^64 fits in 128 bits. Rounded to nearest, ties to even, as
// printf rounds. False outside that range.
bool ExactSignificantDigits(long double x, int count, std::uint64_t& digits, int& exponent) {
  const std::uint64_t low = kPowersOfTen[count - 1];
  const std::uint64_t high = kPowersOfTen[count];
  int binaryExponent = 0;
  std::uint64_t m = 0;
  if (!SplitExtended(x, m, binaryExponent)) {
    const long double fraction = std::frexp(x, &binaryExponent);  // x = fraction * 2^e
    m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  }
  const int q = binaryExponent - 64;
  // x lies in [2^(e-1), 2^e); its power of ten is floor((e - 1) * log10 2) or the next one.
  // The product in whole numbers is off by at most one, far out, which the loop corrects.
  int power = ((binaryExponent - 1) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = count - 1 - power;
    if (s < 0 || s > kMaxScale) return false;
    const Wide n = static_cast<Wide>(m) * kPowersOfFive[s];
    const int shift = q + s;
    Wide whole = 0;
    bool up = false;
    if (shift >= 0) {
      if (shift >= 64 || (n >> (128 - shift - 1)) != 0) return false;
      whole = n << shift;
    } else {
      const int r = -shift;
      if (r >= 128) return false;
      whole = n >> r;
      const Wide rest = n & ((static_cast<Wide>(1) << r) - 1);
      const Wide half = static_cast<Wide>(1) << (r - 1);
      up = rest > half || (rest == half && (whole & 1) != 0);
    }
    if (whole < low) {
      --power;
      continue;
    }
    if (whole >= high) {
      ++power;
      continue;
    }
    std::uint64_t rounded = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
    if (rounded == high) {
      rounded = low;
      ++power;
    }
    digits = rounded;
    exponent = power;
    return true;
  }
  return false;
}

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
  // Up to 19 digits with at most 27 after the point: both the digits and the power of ten
  // are exact in the extended format, so one division rounds exactly as the library's
  // conversion does, at a fraction of its cost.
  const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point;
  if (digits.size() <= 19 && decimals <= static_cast<std::size_t>(kMaxScale)) {
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    long double scale = 1;
    for (std::size_t i = 0; i < decimals; ++i) scale *= 10;
    const long double magnitude = static_cast<long double>(whole) / scale;
    return negative ? -magnitude : magnitude;
  }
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

SignificantDigits EighteenDigits(long double value) {
  SignificantDigits result;
  if (value == 0 || !std::isfinite(value)) return result;
  result.negative = std::signbit(value);
  if (ExactSignificantDigits(std::fabs(value), 18, result.digits, result.exponent)) return result;
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  const std::string sci(buf, ec == std::errc() ? end : buf);
  const std::size_t e = sci.find('e');
  result.exponent = std::atoi(sci.c_str() + e + 1);
  result.digits = 0;
  for (const char c : sci.substr(0, e))
    if (IsDigit(c)) result.digits = result.digits * 10 + static_cast<std::uint64_t>(c - '0');
  return result;
}

namespace {

// FormatFixed's cut in whole numbers, for results below 10^18 with at most 18 decimals
// (every number the report and the fields show); false leaves it to the digit strings.
bool FormatFixedShort(const SignificantDigits& first, int decimals, std::string& text) {
  const long keep = static_cast<long>(first.exponent) + 1 + decimals;
  if (decimals > 18 || keep > 18) return false;
  // `kept` is the number times 10^decimals, cut after its 18 digits' first `keep`.
  std::uint64_t kept = 0;
  if (keep <= 0) {
    kept = keep == 0 && first.digits >= 5 * kPowersOfTen[17] ? 1 : 0;
  } else {
    const std::uint64_t dropped = kPowersOfTen[18 - keep];
    kept = first.digits / dropped;
    if (dropped > 1 && first.digits / (dropped / 10) % 10 >= 5) ++kept;
  }
  const std::uint64_t scale = kPowersOfTen[decimals];
  char buf[48];
  char* end = buf;
  if (first.negative && kept != 0) *end++ = '-';
  end = std::to_chars(end, buf + sizeof buf, kept / scale).ptr;
  if (decimals > 0) {
    *end++ = '.';
    std::uint64_t fraction = kept % scale;
    for (int i = decimals - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += decimals;
  }
  text.assign(buf, end);
  return true;
}

}  // namespace

// The last texts of the short path by value and decimals: a session formats the same few
// numbers (the test data, the ratios it derives) over and over, and a batch runs thousands
// of sessions. One small table per thread, so the formatter stays a pure function to its
// callers.
struct RecentFixed {
  std::uint64_t significand = 0;
  std::uint16_t exponent = 0;
  int decimals = -1;
  std::string text;
};

std::string FormatFixed(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (value != 0 && std::isfinite(value)) {
    std::uint64_t significand = 0;
    std::uint16_t exponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&exponent, reinterpret_cast<const char*>(&value) + sizeof significand,
                sizeof exponent);
    thread_local std::array<RecentFixed, 256> recent;
    const std::uint64_t hash = (significand ^ (static_cast<std::uint64_t>(exponent) << 48) ^
                                static_cast<std::uint64_t>(decimals)) *
                               0x9e3779b97f4a7c15ULL;
    RecentFixed& slot = recent[hash >> 56];
    if (slot.decimals == decimals && slot.significand == significand && slot.exponent == exponent)
      return slot.text;
    std::string text;
    if (FormatFixedShort(EighteenDigits(value), decimals, text)) {
      slot = {significand, exponent, decimals, text};
      return text;
    }
  }
  std::string whole;
  std::string fraction(static_cast<std::size_t>(decimals), '0');
  bool negative = false;
  if (value != 0 && std::isfinite(value)) {
    // Eighteen significant digits first: a value within about 1e-17 of a half
    // then counts as the half.
    const SignificantDigits first = EighteenDigits(value);
    negative = first.negative;
    const int exponent = first.exponent;
    char digitText[24];
    const auto [digitEnd, digitError] =
        std::to_chars(digitText, digitText + sizeof digitText, first.digits);
    const std::string mantissa(digitText, digitError == std::errc() ? digitEnd : digitText);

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
  // The 15 digits read back as the library reads them: exact digits and an exact power
  // of ten, so one correctly rounded division or an exact product.
  std::uint64_t digits = 0;
  int exponent = 0;
  if (ExactSignificantDigits(std::fabs(value), 15, digits, exponent)) {
    const int scale = 14 - exponent;
    long double magnitude = -1;
    if (scale >= 0 && scale <= kMaxScale) {
      long double divisor = 1;
      for (int i = 0; i < scale; ++i) divisor *= 10;
      magnitude = static_cast<long double>(digits) / divisor;
    } else if (scale < 0 && -scale <= 4) {
      magnitude = static_cast<long double>(digits * kPowersOfTen[-scale]);  // below 2^64
    }
    if (magnitude >= 0) return std::signbit(value) ? -magnitude : magnitude;
  }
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
