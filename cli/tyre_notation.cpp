#include "cli/tyre_notation.h"

#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "calc/units.h"

namespace ratiokit {
namespace {

// Reads from `text` at `at`, moving past what it took.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool Take(char c) {
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // One or more digits.
  std::string Whole() {
    const std::size_t from = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return std::string(text_.substr(from, at_ - from));
  }
  // Digits, optionally a full stop and more digits.
  std::string Decimal() {
    const std::size_t from = at_;
    if (Whole().empty()) return {};
    if (Take('.') && Whole().empty()) return {};
    return std::string(text_.substr(from, at_ - from));
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<TyreNotation> Size(Reader& in) {
  TyreSizeNotation size;
  size.width = in.Whole();
  in.SkipBlanks();
  if (size.width.empty() || !in.Take('/')) return std::nullopt;
  in.SkipBlanks();
  size.aspect = in.Whole();
  in.SkipBlanks();
  if (size.aspect.empty() || !(in.Take('x') || in.Take('X') || in.Take('R') || in.Take('-')))
    return std::nullopt;
  in.SkipBlanks();
  size.rim = in.Whole();
  in.SkipBlanks();
  if (size.rim.empty() || !in.AtEnd()) return std::nullopt;
  return size;
}

std::optional<TyreNotation> Flotation(Reader& in) {
  FlotationNotation tyre;
  tyre.diameter = in.Decimal();
  in.SkipBlanks();
  if (tyre.diameter.empty() || !(in.Take('x') || in.Take('X'))) return std::nullopt;
  in.SkipBlanks();
  tyre.width = in.Decimal();
  in.SkipBlanks();
  if (tyre.width.empty() || !in.Take('R')) return std::nullopt;
  in.SkipBlanks();
  tyre.rim = in.Whole();
  in.SkipBlanks();
  if (tyre.rim.empty() || !in.AtEnd()) return std::nullopt;
  return tyre;
}

}  // namespace

std::optional<TyreNotation> ParseTyreNotation(std::string_view text) {
  Reader in(text);
  in.SkipBlanks();
  if (text.find('/') != std::string_view::npos) return Size(in);
  return Flotation(in);
}

std::string FlotationDiameterText(std::string_view inches, bool metric, int decimals) {
  if (!metric) return std::string(inches);
  const double millimetres = ToReal8(InchesToCm(ParseDecimal(inches).value_or(0)) * 10);
  return FormatFixed(millimetres, decimals);
}

}  // namespace ratiokit
