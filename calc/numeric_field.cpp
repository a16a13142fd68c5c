#include "calc/numeric_field.h"

#include <limits>
#include <utility>

#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"

namespace ratiokit {

NumericField::NumericField(NumericFieldSetup&& setup) : setup_(std::move(setup)) {
  if (setup_.kind != FieldKind::Float) setup_.decimalPlaces = 0;
}

NumericField::NumericField(std::string name, FieldKind kind, int decimalPlaces)
    : NumericField(NumericFieldSetup{std::move(name), kind, decimalPlaces}) {}

void NumericField::ChangeText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (setup_.onDisplay) setup_.onDisplay();
  if (setup_.onChange) setup_.onChange();
}

const std::string& NumericField::FormatStored() const {
  if (setup_.kind == FieldKind::Float) {
    if (!formattedValid_ || formattedFloat_ != storedFloat_) {
      formatted_ = storedFloat_ == 0 ? "" : FormatFixed(storedFloat_, setup_.decimalPlaces);
      formattedFloat_ = storedFloat_;
      formattedValid_ = true;
    }
  } else if (!formattedValid_ || formattedInt_ != storedInt_) {
    formatted_ = storedInt_ == 0 ? "" : IntToText(storedInt_);
    formattedInt_ = storedInt_;
    formattedValid_ = true;
  }
  return formatted_;
}

void NumericField::ParseIntoStored() const {
  if (setup_.kind == FieldKind::Float)
    storedFloat_ = ParseDecimal(text_).value_or(0);
  else
    storedInt_ = ParseInteger(text_).value_or(0);
}

void NumericField::ForgetDropped() {
  dropped_ = DroppedValue::None;
  droppedText_.clear();
}

void NumericField::SetText(std::string_view text) {
  ForgetDropped();
  ChangeText(std::string(text));
  ParseIntoStored();
  ChangeText(FormatStored());
}

Extended NumericField::AsFloat() const {
  if (setup_.kind == FieldKind::Integer) return Extended(AsInt64());
  // The stored number keeps digits the display drops while the text is unchanged.
  if (text_ != FormatStored()) ParseIntoStored();
  return storedFloat_;
}

void NumericField::SetAsFloat(Extended value) {
  Checked(value);
  ForgetDropped();
  if (setup_.kind == FieldKind::Integer) {
    SetAsInteger(RoundToInt64(value));
    return;
  }
  if (value == AsFloat()) return;
  storedFloat_ = value;
  ChangeText(FormatStored());
}

std::int32_t NumericField::AsInteger() const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(AsInt64() & 0xFFFFFFFF));
}

std::int64_t NumericField::AsInt64() const {
  if (setup_.kind == FieldKind::Float) return RoundToInt64(AsFloat());
  ParseIntoStored();
  return storedInt_;
}

void NumericField::SetAsInteger(std::int64_t value) {
  if (setup_.kind == FieldKind::Float) {
    SetAsFloat(Extended(value));
    return;
  }
  ForgetDropped();
  storedInt_ = value;
  ChangeText(FormatStored());
}

namespace {

// Why a typed text that formatting emptied is not there: all its digits are zeros, or it
// is a number the field cannot read. A text without digits (a lone sign) was no number.
DroppedValue WhyDropped(std::string_view text) {
  if (text.find_first_of("123456789") != std::string_view::npos) return DroppedValue::OutOfRange;
  if (text.find('0') != std::string_view::npos) return DroppedValue::Zero;
  return DroppedValue::None;
}

}  // namespace

void NumericField::Format() {
  std::string typed = text_;
  if (setup_.kind == FieldKind::Integer || text_ != FormatStored()) ParseIntoStored();
  ChangeText(FormatStored());
  if (text_.empty() && !typed.empty()) {
    dropped_ = WhyDropped(typed);
    droppedText_ = dropped_ == DroppedValue::None ? std::string() : std::move(typed);
  }
}

void NumericField::Leave() {
  Format();
  if (setup_.onExit) setup_.onExit();
}

bool NumericField::Acceptable(std::string_view text) const {
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == ',') continue;
    if ((c == '+' || c == '-') && i == 0) continue;
    if (c == '.' && setup_.kind == FieldKind::Float && !point) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

namespace {

// Clamps the caret to the text and returns the selected range [from, to).
std::pair<std::size_t, std::size_t> Selection(const std::string& text, const Caret& caret) {
  const auto clamp = [&](int v) {
    return static_cast<std::size_t>(std::max(0, std::min(v, static_cast<int>(text.size()))));
  };
  if (caret.selectionLength > 0)
    return {clamp(caret.selectionStart), clamp(caret.selectionStart + caret.selectionLength)};
  const std::size_t at = clamp(caret.position);
  return {at, at};
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool NumericField::Insert(std::string_view pasted, Caret& caret) {
  if (setup_.readOnly) return false;
  const std::string_view inserted = TrimBlanks(pasted);
  // Nothing but blanks: nothing to paste, and the selection is not to be deleted for it.
  if (inserted.empty() && !pasted.empty()) return false;
  const auto [from, to] = Selection(text_, caret);
  std::string next = text_.substr(0, from) + std::string(inserted) + text_.substr(to);
  if (!Acceptable(next)) return false;
  caret.position = static_cast<int>(from + inserted.size());
  caret.selectionStart = caret.position;
  caret.selectionLength = 0;
  ForgetDropped();
  ChangeText(std::move(next));
  return true;
}

bool NumericField::TypeChar(char key, Caret& caret) {
  if (setup_.readOnly) return false;
  if (key != '+' && key != '-') {
    if (!((key >= '0' && key <= '9') || key == ',' || key == '.')) return false;
    return Insert(std::string_view(&key, 1), caret);
  }

  // A sign first deletes the selection; in a field that still holds text it
  // changes the number's sign and formats at once instead of being typed.
  std::string rest = text_;
  std::size_t cut = 0;
  if (caret.selectionLength > 0) {
    const auto [from, to] = Selection(text_, caret);
    rest = text_.substr(0, from) + text_.substr(to);
    cut = from;
  }
  // The smallest whole number has no positive counterpart. The key is refused before
  // the selection goes, so a beep leaves the text as it was.
  std::int64_t integer = 0;
  if (setup_.kind == FieldKind::Integer) {
    integer = ParseInteger(rest).value_or(0);
    if (integer == std::numeric_limits<std::int64_t>::min()) return false;
  }
  ForgetDropped();
  if (caret.selectionLength > 0) {
    caret = Caret{static_cast<int>(cut), static_cast<int>(cut), 0};
    ChangeText(std::move(rest));
  }
  if (text_.empty()) {
    caret = Caret{1, 1, 0};
    ChangeText(std::string(1, key));
    return true;
  }
  if (setup_.kind == FieldKind::Float) {
    const Extended value = ParseDecimal(text_).value_or(0);
    storedFloat_ = key == '-' ? -value : (value < 0 ? -value : value);
  } else {
    storedInt_ = key == '-' ? -integer : (integer < 0 ? -integer : integer);
  }
  ChangeText(FormatStored());
  caret = Caret{static_cast<int>(text_.size()), static_cast<int>(text_.size()), 0};
  return true;
}

void NumericField::Clear() {
  if (setup_.readOnly) return;
  ForgetDropped();
  ChangeText("");
}

bool NumericField::UserEdit(std::string_view newText) {
  if (setup_.readOnly || !Acceptable(newText)) return false;
  ForgetDropped();
  ChangeText(std::string(newText));
  return true;
}

}  // namespace ratiokit
