#include "car/car_editor.h"

#include <algorithm>
#include <cctype>

#include "calc/number_text.h"
#include "car/car_parameters.h"
#include "car/car_units.h"

namespace ratiokit {
namespace {

// Decimals a value converted into the other units is shown with, trailing zeros left off.
int ShownDecimals(Quantity quantity) {
  switch (quantity) {
    case Quantity::Area:
      return 4;
    case Quantity::Altitude:
      return 1;
    default:
      return 2;
  }
}

std::string Trimmed(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// A model value as the form's units show it: as typed where the units are the model's own
// and the value short, else rounded to what people type.
std::string Shown(Quantity quantity, double value, bool metric) {
  const double shown = FromModelUnits(quantity, value, metric);
  const bool converts = ToModelUnits(quantity, 1, true) != ToModelUnits(quantity, 1, false) ||
                        ToModelUnits(quantity, 0, true) != ToModelUnits(quantity, 0, false);
  if (!converts) return CarNumberText(shown);
  if (ToModelUnits(quantity, 1, metric) == 1 && ToModelUnits(quantity, 0, metric) == 0) {
    std::string exact = CarNumberText(shown);
    const std::size_t stop = exact.find('.');
    if (stop == std::string::npos || exact.size() - stop - 1 <= 6) return exact;
  }
  return Trimmed(FormatFixed(shown, ShownDecimals(quantity)));
}

std::string_view Blanked(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::vector<std::string> SplitLine(std::string_view line) {
  std::vector<std::string> cells;
  const char* separator = line.find('\t') != line.npos  ? "\t"
                          : line.find(';') != line.npos ? ";"
                          : line.find(',') != line.npos ? ","
                                                        : nullptr;
  if (separator) {
    for (;;) {
      const std::size_t at = line.find(*separator);
      cells.emplace_back(Blanked(line.substr(0, at)));
      if (at == line.npos) return cells;
      line.remove_prefix(at + 1);
    }
  }
  // Columns of a text file lined up with blanks.
  for (;;) {
    line = Blanked(line);
    if (line.empty()) return cells;
    const std::size_t at = line.find_first_of(" \t");
    cells.emplace_back(line.substr(0, at));
    if (at == line.npos) return cells;
    line.remove_prefix(at);
  }
}

}  // namespace

const std::vector<CarFieldName>& CarFieldNames() {
  static const std::vector<CarFieldName> names = {
      {CarField::Mass, CarInput::Mass, "Mass"},
      {CarField::Cd, CarInput::Cd, "Drag coefficient"},
      {CarField::FrontalArea, CarInput::FrontalArea, "Frontal area"},
      {CarField::CdA, CarInput::CdA, "Drag area (CdA)"},
      {CarField::Crr, CarInput::Crr, "Rolling resistance"},
      {CarField::Efficiency, CarInput::Efficiency, "Driveline efficiency"},
      {CarField::Altitude, CarInput::Altitude, "Altitude"},
      {CarField::Temperature, CarInput::Temperature, "Temperature"},
      {CarField::Grade, CarInput::Grade, "Grade"},
      {CarField::MassFactor, CarInput::MassFactor, "Mass factor"},
      {CarField::TractionShare, CarInput::Traction, "Driven axle's share"},
      {CarField::TractionFriction, CarInput::Traction, "Tyre friction"},
      {CarField::ShiftTime, CarInput::ShiftTime, "Shift time"},
      {CarField::LaunchRpm, CarInput::LaunchRpm, "Launch RPM"},
  };
  return names;
}

namespace {

const CarFieldName& NameOf(CarField field) {
  for (const CarFieldName& name : CarFieldNames())
    if (name.field == field) return name;
  return CarFieldNames().front();
}

}  // namespace

std::string ShownCarValue(Quantity quantity, double value, bool metric) {
  return Shown(quantity, value, metric);
}

std::string CarProblemText(const CarProblem& problem) {
  std::string name;
  if (problem.input == CarInput::TorqueCurve || problem.input == CarInput::PowerCurve) {
    name = "Engine curve";
  } else if (problem.input) {
    for (const CarFieldName& field : CarFieldNames())
      if (field.input == *problem.input && name.empty()) name = field.name;
  }
  std::string text = problem.text + ".";
  text.front() = name.empty() ? static_cast<char>(std::toupper(text.front())) : text.front();
  return name.empty() ? text : name + ": " + text;
}

std::vector<std::vector<std::string>> SplitBlock(std::string_view block) {
  std::vector<std::vector<std::string>> rows;
  while (!block.empty()) {
    const std::size_t end = block.find('\n');
    const std::string_view line = block.substr(0, end);
    block.remove_prefix(end == block.npos ? block.size() : end + 1);
    if (!Blanked(line).empty()) rows.push_back(SplitLine(line));
  }
  return rows;
}

CarEditor::CarEditor(CarInputs& car, bool metric)
    : car_(car), metric_(metric), fields_(CarFieldNames().size()) {
  Reload(metric);
}

void CarEditor::SetMetric(bool metric) {
  if (metric == metric_) return;
  const Quantity quantity = kind_ == CurveKind::Torque ? Quantity::Torque : Quantity::Power;
  // The table as typed, also where it is not a curve yet, each value in the new units.
  for (Row& row : rows_) {
    CurveCell& cell = row.value;
    if (!cell.value) {
      const std::optional<double> typed = ReadCarNumber(cell.text);
      if (!typed) continue;
      cell.value = ToModelUnits(quantity, *typed, metric_);
    }
    cell.text = Shown(quantity, *cell.value, metric);
  }
  metric_ = metric;
  for (const CarFieldName& name : CarFieldNames()) Slot(name.field) = {ShownValue(name.field), {}};
}

void CarEditor::Reload(bool metric) {
  metric_ = metric;
  for (const CarFieldName& name : CarFieldNames()) Slot(name.field) = {ShownValue(name.field), {}};
  ShowCurve();
}

std::string CarEditor::ShownValue(CarField field) const {
  const CarFieldName& name = NameOf(field);
  if (name.input == CarInput::Traction) {
    if (!car_.traction) return {};
    return CarNumberText(field == CarField::TractionShare ? car_.traction->share
                                                          : car_.traction->friction);
  }
  const std::optional<std::string> stored = StoredCarInput(car_, name.input);
  if (!stored) return {};
  return Shown(ratiokit::NameOf(name.input).quantity, ReadCarNumber(*stored).value_or(0), metric_);
}

std::string CarEditor::Unit(CarField field) const {
  const CarInput input = NameOf(field).input;
  if (input == CarInput::Grade) return "%";
  if (input == CarInput::LaunchRpm) return "RPM";
  if (input == CarInput::ShiftTime) return "s";
  return UnitName(ratiokit::NameOf(input).quantity, metric_);
}

std::string CarEditor::Default(CarField field) const {
  switch (field) {
    case CarField::Mass:
      return "needed";
    case CarField::Cd:
    case CarField::FrontalArea:
      return "or the drag area";
    case CarField::CdA:
      return "or Cd and area";
    case CarField::Crr:
      return CarNumberText(kDefaultCrr);
    case CarField::Efficiency:
      return CarNumberText(kDefaultEfficiency);
    case CarField::Altitude:
    case CarField::Grade:
      return "0";
    case CarField::Temperature:
      return "standard air";
    case CarField::MassFactor:
      return "1.04 + 0.0025 x ratio^2";
    case CarField::TractionShare:
    case CarField::TractionFriction:
      return "none";
    case CarField::ShiftTime:
      return CarNumberText(kDefaultShiftTime);
    case CarField::LaunchRpm:
      return "peak torque";
  }
  return {};
}

const std::string& CarEditor::Leave(CarField field, std::string_view text) {
  FieldSlot& slot = Slot(field);
  if (text == slot.shown) return slot.refusal;
  slot.shown = std::string(text);
  slot.refusal = Take(field, Blanked(text));
  // Values that replace each other: the drag area, or its coefficient and area.
  for (const CarField other : {CarField::Cd, CarField::FrontalArea, CarField::CdA}) {
    if (other != field && slot.refusal.empty() && ShownValue(other).empty()) Slot(other) = {};
  }
  return slot.refusal;
}

std::string CarEditor::Take(CarField field, std::string_view text) {
  const CarInput input = NameOf(field).input;
  if (input == CarInput::Traction) {
    const bool share = field == CarField::TractionShare;
    const std::string_view other =
        Blanked(Slot(share ? CarField::TractionFriction : CarField::TractionShare).shown);
    if (text.empty() && other.empty()) {
      ClearCarInput(car_, input);
      Slot(share ? CarField::TractionFriction : CarField::TractionShare).refusal.clear();
      return {};
    }
    if (text.empty() || other.empty()) {
      return share ? "the tyre friction is needed with the share"
                   : "the driven axle's share is needed with the friction";
    }
    const std::string pair = share ? std::string(text) + ":" + std::string(other)
                                   : std::string(other) + ":" + std::string(text);
    std::string refusal = SetCarInput(car_, input, pair, metric_);
    if (refusal.empty())
      Slot(share ? CarField::TractionFriction : CarField::TractionShare).refusal.clear();
    return refusal;
  }
  if (text.empty()) {
    ClearCarInput(car_, input);
    return {};
  }
  return SetCarInput(car_, input, text, metric_);
}

std::string CarEditor::ValueUnit() const {
  return UnitName(kind_ == CurveKind::Torque ? Quantity::Torque : Quantity::Power, metric_);
}

void CarEditor::ShowCurve() {
  rows_.clear();
  curveRefusal_.clear();
  if (!car_.curve) return;
  kind_ = car_.curve->kind;
  const Quantity quantity = kind_ == CurveKind::Torque ? Quantity::Torque : Quantity::Power;
  for (const CurvePoint& point : car_.curve->points)
    rows_.push_back(
        {CarNumberText(point.rpm), {Shown(quantity, point.value, metric_), point.value}});
}

void CarEditor::SetKind(CurveKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  for (Row& row : rows_) row.value.value.reset();
  CheckCurve();
}

const std::string& CarEditor::Cell(int row, int column) const {
  static const std::string kEmpty;
  if (row < 0 || row >= RowCount()) return kEmpty;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return column == 0 ? r.rpm : r.value.text;
}

void CarEditor::SetCell(int row, int column, std::string_view text) {
  if (row < 0 || column < 0 || column > 1) return;
  if (row >= RowCount()) rows_.resize(static_cast<std::size_t>(row) + 1);
  Row& r = rows_[static_cast<std::size_t>(row)];
  if (column == 0) {
    r.rpm = std::string(Blanked(text));
  } else if (Blanked(text) != r.value.text) {
    r.value = {std::string(Blanked(text)), std::nullopt};
  }
  CheckCurve();
}

void CarEditor::InsertRows(int row, int count) {
  if (count <= 0) return;
  row = std::clamp(row, 0, RowCount());
  rows_.insert(rows_.begin() + row, static_cast<std::size_t>(count), Row{});
}

void CarEditor::RemoveRows(int row, int count) {
  if (row < 0 || row >= RowCount() || count <= 0) return;
  const int end = std::min(RowCount(), row + count);
  rows_.erase(rows_.begin() + row, rows_.begin() + end);
  CheckCurve();
}

void CarEditor::Paste(int row, int column, std::string_view block) {
  std::vector<std::vector<std::string>> lines = SplitBlock(block);
  // A heading over the numbers, as a spreadsheet copies it.
  if (lines.size() > 1 && !lines.front().empty() && !ReadCarNumber(lines.front().front()))
    lines.erase(lines.begin());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int at = row + static_cast<int>(i);
    if (at >= RowCount()) rows_.resize(static_cast<std::size_t>(at) + 1);
    for (std::size_t j = 0; j < lines[i].size() && column + static_cast<int>(j) <= 1; ++j) {
      Row& r = rows_[static_cast<std::size_t>(at)];
      if (column + static_cast<int>(j) == 0)
        r.rpm = lines[i][j];
      else
        r.value = {lines[i][j], std::nullopt};
    }
  }
  CheckCurve();
}

std::string CarEditor::Import(std::string_view fileText) {
  const Quantity quantity = kind_ == CurveKind::Torque ? Quantity::Torque : Quantity::Power;
  const CurveReading reading = ReadCurve(fileText, kind_, ToModelUnits(quantity, 1, metric_));
  if (!reading.curve) return reading.error;
  rows_.clear();
  Paste(0, 0, fileText);
  return {};
}

std::string CarEditor::ModelCurveText(std::size_t count) const {
  const Quantity quantity = kind_ == CurveKind::Torque ? Quantity::Torque : Quantity::Power;
  std::string text;
  std::size_t taken = 0;
  for (const Row& row : rows_) {
    if (taken == count) break;
    if (row.rpm.empty() && row.value.text.empty()) continue;
    ++taken;
    std::string value = row.value.text;
    if (row.value.value) {
      value = CarNumberText(*row.value.value);
    } else if (const std::optional<double> typed = ReadCarNumber(value)) {
      value = CarNumberText(ToModelUnits(quantity, *typed, metric_));
    }
    if (!text.empty()) text += ',';
    text += row.rpm + ":" + value;
  }
  return text;
}

std::string CarEditor::CellProblem() const {
  const std::string what = kind_ == CurveKind::Torque ? "torque" : "power";
  const auto problem = [](std::size_t row, const std::string& cell, const std::string& is) {
    const std::string named = "row " + std::to_string(row + 1);
    if (cell.empty()) return named + " has no " + is;
    std::string text = named + ": '" + cell + "' is not " + (is == "RPM" ? "an " : "a ") + is;
    if (cell.find(',') != std::string::npos) text += ": the decimal mark is a full stop";
    return text;
  };
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (row.rpm.empty() && row.value.text.empty()) continue;
    if (!ReadCarNumber(row.rpm)) return problem(i, row.rpm, "RPM");
    if (!row.value.value && !ReadCarNumber(row.value.text)) return problem(i, row.value.text, what);
  }
  return {};
}

void CarEditor::CheckCurve() {
  const std::string text = ModelCurveText(rows_.size());
  if (text.empty()) {
    car_.curve.reset();
    curveRefusal_.clear();
    return;
  }
  // The rows are read as one text, whose refusal would quote a part of it: a cell that is
  // no number is named by its row, as typed.
  if (std::string problem = CellProblem(); !problem.empty()) {
    curveRefusal_ = std::move(problem);
    return;
  }
  CurveReading reading = ReadCurve(text, kind_, 1);
  curveRefusal_ = reading.error;
  if (reading.curve) car_.curve = std::move(reading.curve);
}

std::optional<EngineCurve> CarEditor::Preview(int row, int column, std::string_view typing) const {
  // A copy of the rows with the cell as typed; the car is not touched.
  CarInputs scratch;
  CarEditor typed(scratch, metric_);
  typed.kind_ = kind_;
  typed.rows_ = rows_;
  if (row >= 0 && column >= 0 && column <= 1) {
    if (row >= typed.RowCount()) typed.rows_.resize(static_cast<std::size_t>(row) + 1);
    Row& r = typed.rows_[static_cast<std::size_t>(row)];
    if (column == 0)
      r.rpm = std::string(Blanked(typing));
    else if (Blanked(typing) != r.value.text)
      r.value = {std::string(Blanked(typing)), std::nullopt};
  }
  return typed.Preview();
}

std::optional<EngineCurve> CarEditor::Preview() const {
  std::size_t filled = 0;
  for (const Row& row : rows_) filled += !(row.rpm.empty() && row.value.text.empty());
  for (std::size_t count = filled; count >= 2; --count) {
    CurveReading reading = ReadCurve(ModelCurveText(count), kind_, 1);
    if (reading.curve) return std::move(reading.curve);
  }
  return std::nullopt;
}

}  // namespace ratiokit
