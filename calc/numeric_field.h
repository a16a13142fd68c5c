// The numeric entry field as the program relies on it: a text as shown, a stored
// number, formatting, change events and the key rules. The Qt widget is a view of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calc/extended.h"

namespace ratiokit {

enum class FieldKind { Float, Integer };

// Where the caret and the selection stand in the text (character offsets).
struct Caret {
  int position = 0;
  int selectionStart = 0;
  int selectionLength = 0;
};

// What a field is, fixed when it is made.
struct NumericFieldSetup {
  // Every member has a default, so that a setup names only what it needs.
  std::string name{};
  FieldKind kind = FieldKind::Float;
  int decimalPlaces = 0;  // float fields only
  bool readOnly = false;
  // A fixed text: the tooltip of every field is one of a few known ones.
  std::string_view hint{};
  // The program's reaction to a change of the text (the OnChange handler).
  std::function<void()> onChange{};
  // The program's reaction to leaving the field (the OnExit handler).
  std::function<void()> onExit{};
  // The view's reaction to a change of the text; runs before onChange.
  std::function<void()> onDisplay{};
};

// What leaving a field did with a text it could not keep: a zero shows as nothing, and a
// number beyond the field's range reads as nothing.
enum class DroppedValue { None, Zero, OutOfRange };

class NumericField {
 public:
  explicit NumericField(NumericFieldSetup&& setup);
  // A field with no reactions, as the tests make them.
  NumericField(std::string name, FieldKind kind, int decimalPlaces = 0);

  const std::string& Name() const { return setup_.name; }
  FieldKind Kind() const { return setup_.kind; }
  int DecimalPlaces() const { return setup_.decimalPlaces; }
  bool ReadOnly() const { return setup_.readOnly; }
  std::string_view Hint() const { return setup_.hint; }
  // The tyre's lengths name their unit, which the user may change.
  void SetHint(std::string_view hint) { setup_.hint = hint; }

  // The text as shown. Setting it parses it and formats it at once; every actual
  // change of the text fires the change event (twice when the formatted text differs).
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  bool Empty() const { return text_.empty(); }

  // Reading parses the text unless it is the stored number in display form, so a
  // number with more digits than shown keeps them while the text is left alone. The
  // text and every rule stay untouched by a read; only the parsed number is kept, as
  // the field always has: it decides which digits a later unchanged text stands for.
  Extended AsFloat() const;
  void SetAsFloat(Extended value);
  // The low 32 bits of the stored integer, as the program reads RPM figures.
  std::int32_t AsInteger() const;
  // The full stored integer (integer fields) without the 32-bit cut.
  std::int64_t AsInt64() const;
  void SetAsInteger(std::int64_t value);

  // The field loses the focus to another control: format, then the exit handler.
  void Leave();
  // Formats the text from the stored number as on leaving, without the exit handler.
  void Format();

  // A field left empty by formatting still holds what the user typed into it, so that
  // Calculate's check can say why instead of calling the field empty. Any later change
  // of the text or the number forgets it.
  DroppedValue Dropped() const { return dropped_; }
  const std::string& DroppedText() const { return droppedText_; }

  // Keys. Each returns false when the key is refused (the widget beeps). `caret`
  // is where the widget's caret and selection stand and is updated on success.
  bool TypeChar(char key, Caret& caret);
  // Ctrl+N.
  void Clear();
  // Any edit the widget made by itself (Backspace, Delete, undo, cut, drag and drop).
  // Refused (false) when the new text holds a character the keys could not type.
  bool UserEdit(std::string_view newText);
  // Paste, drop or middle click inserting `pasted` over the selection. Blanks, tabs and
  // line ends around it are dropped first (text copied from a page or a terminal carries
  // them); a text of nothing else is refused.
  bool Insert(std::string_view pasted, Caret& caret);

  // True when every character is one the field's keys can type and there is at most
  // one full stop (float fields only).
  bool Acceptable(std::string_view text) const;

 private:
  void ChangeText(std::string text);
  const std::string& FormatStored() const;
  void ParseIntoStored() const;
  void ForgetDropped();

  NumericFieldSetup setup_;
  std::string text_;
  // The number as the last read or format parsed it (see AsFloat).
  mutable Extended storedFloat_ = 0;
  mutable std::int64_t storedInt_ = 0;
  // Every read compares the text with the stored number's display form, so the last form
  // is kept with the number it was made from.
  mutable std::string formatted_;
  mutable Extended formattedFloat_ = 0;
  mutable std::int64_t formattedInt_ = 0;
  mutable bool formattedValid_ = false;
  DroppedValue dropped_ = DroppedValue::None;
  std::string droppedText_;
};

}  // namespace ratiokit
