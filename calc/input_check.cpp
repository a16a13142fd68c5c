#include "calc/input_check.h"

#include <array>

#include "calc/main_form_logic.h"

namespace ratiokit {
namespace {

constexpr std::array<FieldId, 3> kSizeFields{FieldId::TSWidthEdit, FieldId::TSAspectEdit,
                                             FieldId::TSDiamEdit};

InputProblem NotAboveZero(FieldId id) { return {id, FieldCaption(id) + " must be more than 0."}; }

// A long number is shown by its start, as the command names a value that faulted.
std::string Shown(const std::string& text) {
  constexpr std::size_t kLongest = 24;
  return text.size() <= kLongest ? text : text.substr(0, 4) + "...";
}

// An empty field: empty indeed, or emptied on leaving from a zero or a number it cannot hold.
InputProblem EmptyField(const NumericField& field, FieldId id) {
  switch (field.Dropped()) {
    case DroppedValue::Zero:
      return NotAboveZero(id);
    case DroppedValue::OutOfRange:
      return {id, FieldCaption(id) + ": " + Shown(field.DroppedText()) +
                      " is beyond the field's range."};
    case DroppedValue::None:
      break;
  }
  return {id, FieldCaption(id) + " is empty."};
}

bool Given(const NumericField& field) {
  return !field.Empty() || field.Dropped() != DroppedValue::None;
}

// A given field must hold a number above zero; an empty one is left to the caller.
bool AboveZero(const NumericField& field) {
  return field.Kind() == FieldKind::Integer ? field.AsInt64() > 0 : field.AsFloat() > 0;
}

std::optional<InputProblem> Required(const MainFormLogic& form, FieldId id) {
  const NumericField& field = form.Field(id);
  if (field.Empty()) return EmptyField(field, id);
  if (!AboveZero(field)) return NotAboveZero(id);
  return std::nullopt;
}

std::optional<InputProblem> IfGiven(const MainFormLogic& form, FieldId id) {
  const NumericField& field = form.Field(id);
  if (!Given(field)) return std::nullopt;
  return Required(form, id);
}

// Any tyre field that is given must be above zero, and one of the three ways must give the
// tyre whole: a size lacking a part names the part.
std::optional<InputProblem> TyreProblem(const MainFormLogic& form) {
  for (const FieldId id : kSizeFields)
    if (auto problem = IfGiven(form, id)) return problem;
  // The length typed first: the other follows it, and is wrong only because it is.
  const FieldId typed = form.TyreLengthLeftLast();
  const FieldId derived = typed == FieldId::TCircEdit ? FieldId::TDiamEdit : FieldId::TCircEdit;
  for (const FieldId id : {typed, derived})
    if (auto problem = IfGiven(form, id)) return problem;
  if (form.TyreCircMM() > 0) return std::nullopt;
  bool sizeBegun = false;
  for (const FieldId id : kSizeFields) sizeBegun = sizeBegun || !form.Field(id).Empty();
  if (sizeBegun) {
    for (const FieldId id : kSizeFields)
      if (form.Field(id).Empty()) return EmptyField(form.Field(id), id);
  }
  return InputProblem{FieldId::TSWidthEdit, "Tyre is empty."};
}

}  // namespace

std::string FieldCaption(FieldId id) {
  switch (id) {
    case FieldId::FinalEdit:
      return "Final Gear Ratio";
    case FieldId::RevEdit:
      return "RPM Limit";
    case FieldId::MaxEdit:
      return "Max. Power";
    case FieldId::TSWidthEdit:
      return "Tyre width";
    case FieldId::TSAspectEdit:
      return "Tyre aspect ratio";
    case FieldId::TSDiamEdit:
      return "Rim diameter";
    case FieldId::TDiamEdit:
      return "Tyre diameter";
    case FieldId::TCircEdit:
      return "Tyre circumference";
    case FieldId::LowRangeEdit:
      return "Low-range ratio";
    default:
      break;
  }
  if (const int gear = GearOf(id)) return std::string(GearOrdinal(gear)) + " gear";
  const int overall = static_cast<int>(id) - static_cast<int>(FieldId::CRatio1) + 1;
  return std::string(GearOrdinal(overall)) + " overall ratio";
}

std::optional<InputProblem> FindInputProblem(const MainFormLogic& form) {
  if (auto problem = Required(form, FieldId::FinalEdit)) return problem;
  if (auto problem = Required(form, FieldId::RevEdit)) return problem;
  if (auto problem = IfGiven(form, FieldId::MaxEdit)) return problem;
  if (auto problem = TyreProblem(form)) return problem;
  if (auto problem = Required(form, GearEditId(1))) return problem;
  // A gear after a gap counts for no table, but it draws a bar and no car has it either.
  for (int n = 2; n <= kMaxGears; ++n)
    if (auto problem = IfGiven(form, GearEditId(n))) return problem;
  // Below the gears; it is in the crawl ratio whether the low range is on or not.
  return IfGiven(form, FieldId::LowRangeEdit);
}

}  // namespace ratiokit
