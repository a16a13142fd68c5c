// The Car and Engine window without any GUI: the car's values as the texts of their fields
// in the form's units, each checked as it is left by the rules the command uses, and the
// engine's curve as a table of texts, filled by typing, by a pasted block or from a file.
// It edits a CarInputs in place; what it holds besides are the texts as typed, so a value
// shown in other units is taken again only when its text is changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "car/car_inputs.h"
#include "car/car_parameters.h"
#include "car/engine_curve.h"

namespace ratiokit {

// A field of the window; the traction limit takes two, the share and the friction.
enum class CarField {
  Mass,
  Cd,
  FrontalArea,
  CdA,
  Crr,
  Efficiency,
  Altitude,
  Temperature,
  Grade,
  MassFactor,
  TractionShare,
  TractionFriction,
  ShiftTime,
  LaunchRpm,
};

struct CarFieldName {
  CarField field;
  CarInput input;
  const char* name;  // "Mass", as the window labels it
};
// Every field in the window's reading order.
const std::vector<CarFieldName>& CarFieldNames();

class CarEditor {
 public:
  CarEditor(CarInputs& car, bool metric);

  // The car replaced from outside (a setup opened): its values as texts again.
  void Reload(bool metric);
  // The unit choice changed: the values in the new units, refused texts dropped; the
  // table keeps its rows as typed, each value converted.
  void SetMetric(bool metric);
  bool Metric() const { return metric_; }

  const std::string& Text(CarField field) const { return Slot(field).shown; }
  // "kg", "lb"; empty for a pure number.
  std::string Unit(CarField field) const;
  // What applies while the field is empty: "0.015", "standard air", "needed".
  std::string Default(CarField field) const;
  // Why the text in the field was not taken; empty when it was.
  const std::string& Refusal(CarField field) const { return Slot(field).refusal; }
  // The field is left with `text`. An unchanged text changes nothing; an empty one leaves
  // the value to its default; any other is taken as the command takes it, or refused.
  // Returns the refusal, empty when the text was taken.
  const std::string& Leave(CarField field, std::string_view text);

  bool ShiftAtLimit() const { return car_.shiftAtLimit; }
  void SetShiftAtLimit(bool atLimit) { car_.shiftAtLimit = atLimit; }

  // The curve: rows of an RPM and a torque or power, in the form's units.
  CurveKind Kind() const { return kind_; }
  // The same rows read as the other kind of curve.
  void SetKind(CurveKind kind);
  // "Nm", "lb ft", "kW", "hp".
  std::string ValueUnit() const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Column 0 is the RPM, 1 the value.
  const std::string& Cell(int row, int column) const;
  // A cell's edit left; rows are added up to `row`.
  void SetCell(int row, int column, std::string_view text);
  void InsertRows(int row, int count);
  void RemoveRows(int row, int count);
  // A block of lines pasted at the cell: cells apart by tabs, commas, semicolons or blanks,
  // a heading line before the numbers passed over, the rows added as needed; only the two
  // columns are filled.
  void Paste(int row, int column, std::string_view block);
  // The rows of a two-column CSV text in place of the table, when it reads as a curve;
  // otherwise the table stays as it was and the reason is returned.
  std::string Import(std::string_view fileText);
  // Why the table is not the car's curve; empty when it is (or when it is empty).
  const std::string& CurveRefusal() const { return curveRefusal_; }
  // The leading rows that make a curve, in the model's units, for drawing as the user types;
  // with a cell as it is being typed, before its edit is left.
  std::optional<EngineCurve> Preview() const;
  std::optional<EngineCurve> Preview(int row, int column, std::string_view typing) const;

 private:
  struct FieldSlot {
    std::string shown;    // the field's text
    std::string refusal;  // why `shown` was not taken
  };
  struct CurveCell {
    std::string text;
    // The model's value behind an unchanged text that was converted for showing.
    std::optional<double> value;
  };
  struct Row {
    std::string rpm;
    CurveCell value;
  };

  FieldSlot& Slot(CarField field) { return fields_[static_cast<std::size_t>(field)]; }
  const FieldSlot& Slot(CarField field) const { return fields_[static_cast<std::size_t>(field)]; }
  std::string ShownValue(CarField field) const;
  std::string Take(CarField field, std::string_view text);
  void ShowCurve();
  // The table's rows as the model reads a curve: "RPM:VALUE,..." in the model's units.
  std::string ModelCurveText(std::size_t rows) const;
  // The first row whose cell is no number, named; empty when there is none.
  std::string CellProblem() const;
  void CheckCurve();

  CarInputs& car_;
  bool metric_ = true;
  std::vector<FieldSlot> fields_;
  CurveKind kind_ = CurveKind::Torque;
  std::vector<Row> rows_;
  std::string curveRefusal_;
};

// A value in the model's units as a car's field shows it in the form's units: as typed
// where those are the model's own, else rounded to what people type ("68.35" mph).
std::string ShownCarValue(Quantity quantity, double value, bool metric);

// A problem of the model as the window tells it: "Mass: no mass given.", the input named as
// its field is.
std::string CarProblemText(const CarProblem& problem);

// A pasted block as rows of cells.
std::vector<std::vector<std::string>> SplitBlock(std::string_view block);

}  // namespace ratiokit
