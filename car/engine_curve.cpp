#include "car/engine_curve.h"

#include <cmath>
#include <cstdint>

#include "calc/number_text.h"
#include "car/car_units.h"

namespace ratiokit {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find_first_of(separators);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string Shown(double value) { return CarNumberText(value); }

// The lines of a curve: the inline form's items or the file's lines, each split into RPM
// and value; a file's line keeps its number and its text, which a refusal names.
struct CurveRow {
  std::vector<std::string_view> cells;
  std::size_t line = 0;  // 0 for an item of the inline form
  std::string_view text;
};

std::vector<CurveRow> Rows(std::string_view text) {
  std::vector<CurveRow> rows;
  const bool inline_ = text.find(':') != std::string_view::npos;
  std::size_t number = 0;
  for (std::string_view line : Split(text, inline_ ? "," : "\n")) {
    ++number;
    line = Trimmed(line);
    if (line.empty()) continue;
    rows.push_back({Split(line, inline_ ? ":" : ",;\t"), inline_ ? 0 : number, line});
  }
  return rows;
}

// Why a row is no RPM and value: a file's line is named and quoted as it stands, with what
// a spreadsheet's way of writing it would leave a user wondering about.
std::string NotAPoint(const CurveRow& row, const char* what) {
  const std::string point = std::string(" is not an RPM and a ") + what;
  if (row.line == 0) {
    std::string item;
    for (std::size_t i = 0; i < row.cells.size(); ++i)
      item += (i ? ":" : "") + std::string(row.cells[i]);
    return "'" + item + "'" + point;
  }
  std::string text =
      "line " + std::to_string(row.line) + ", '" + std::string(row.text) + "'," + point;
  const auto has = [&](char c) { return row.text.find(c) != std::string_view::npos; };
  if (has('"'))
    text += ": quotes are not read";
  else if (row.cells.size() > 2 && has(',') && (has(';') || has('\t')))
    text += ": the decimal mark is a full stop";
  else if (row.cells.size() > 2)
    text += ": " + std::to_string(row.cells.size()) + " columns, where two are read";
  return text;
}

std::string PointError(const char* what, double rpm) {
  return std::string(what) + " at " + Shown(rpm) + " RPM";
}

}  // namespace

std::optional<double> ReadCarNumber(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The digits as a whole number and a power of ten: value = digits x 10^scale.
  std::uint64_t digits = 0;
  int significant = 0;
  int scale = 0;
  int count = 0;
  int stops = 0;
  for (const char c : text) {
    if (c == '.') {
      ++stops;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++count;
    if (significant < 19) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (digits > 0) ++significant;
      if (stops) --scale;
    } else if (!stops) {
      ++scale;  // a digit past the 19th before the point
    }
  }
  if (count == 0 || stops > 1) return std::nullopt;
  // Up to 2^53 the digits are a double exactly, and so is 10^k up to 10^22: the one division
  // or product is then the nearest double, whatever the platform. Longer texts than people
  // type round twice, the same way everywhere.
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double value = static_cast<double>(digits);
  for (; scale < -22; scale += 22) value /= kPowersOfTen[22];
  for (; scale > 22; scale -= 22) value *= kPowersOfTen[22];
  value = scale < 0 ? value / kPowersOfTen[-scale] : value * kPowersOfTen[scale];
  if (!(value <= 1.7976931348623157e308)) return std::nullopt;
  return negative ? -value : value;
}

std::string CarNumberText(double value) {
  // The fewest decimals of the one formatter that read back as the same double.
  std::string text;
  for (int decimals = 0; decimals <= 40; ++decimals) {
    text = FormatFixed(value, decimals);
    if (ReadCarNumber(text) == value) break;
  }
  return text;
}

double EngineCurve::ValueAt(double rpm) const {
  std::size_t k = 0;
  while (k + 2 < points.size() && rpm > points[k + 1].rpm) ++k;
  const CurvePoint& p = points[k];
  const CurvePoint& q = points[k + 1];
  if (rpm == q.rpm) return q.value;
  return p.value + (q.value - p.value) * (rpm - p.rpm) / (q.rpm - p.rpm);
}

double EngineCurve::TorqueAt(double rpm) const {
  const double value = ValueAt(rpm);
  return kind == CurveKind::Torque ? value : value * 1000 * 60 / (2 * kPiDouble * rpm);
}

double EngineCurve::PowerAt(double rpm) const {
  const double value = ValueAt(rpm);
  return kind == CurveKind::Power ? value * 1000 : value * 2 * kPiDouble * rpm / 60;
}

namespace {

// The lowest RPM at or below `highest` where `of` is largest, looking at the points and at
// `highest`: a piecewise linear torque peaks at a point. Power from a torque curve can peak
// between points, where the curve falls; its peak is then looked for over a fine grid.
template <typename Of>
double PeakRpm(const EngineCurve& curve, double highest, const Of& of, bool linear) {
  double best = curve.FirstRpm();
  double bestValue = of(best);
  const auto consider = [&](double rpm) {
    const double value = of(rpm);
    if (value > bestValue) {
      best = rpm;
      bestValue = value;
    }
  };
  for (std::size_t k = 0; k < curve.points.size(); ++k) {
    const double rpm = curve.points[k].rpm;
    if (rpm > highest) break;
    consider(rpm);
    if (!linear && k + 1 < curve.points.size()) {
      const double next = curve.points[k + 1].rpm < highest ? curve.points[k + 1].rpm : highest;
      for (int step = 1; step < 100; ++step) consider(rpm + (next - rpm) * step / 100);
    }
  }
  if (highest < curve.LastRpm()) consider(highest);
  return best;
}

}  // namespace

double EngineCurve::PeakTorqueRpm(double highest) const {
  return PeakRpm(
      *this, highest, [this](double rpm) { return TorqueAt(rpm); }, kind == CurveKind::Torque);
}

double EngineCurve::PeakPowerRpm(double highest) const {
  return PeakRpm(
      *this, highest, [this](double rpm) { return PowerAt(rpm); }, kind == CurveKind::Power);
}

CurveReading ReadCurve(std::string_view text, CurveKind kind, double toModel) {
  const char* what = kind == CurveKind::Torque ? "torque" : "power";
  EngineCurve curve;
  curve.kind = kind;
  bool first = true;
  for (const CurveRow& curveRow : Rows(text)) {
    const std::vector<std::string_view>& row = curveRow.cells;
    const std::optional<double> rpmRead = row.size() == 2 ? ReadCarNumber(row[0]) : std::nullopt;
    const std::optional<double> valueRead = row.size() == 2 ? ReadCarNumber(row[1]) : std::nullopt;
    const bool numbers = rpmRead && valueRead;
    // A file may start with a heading such as "rpm,torque".
    if (first && !numbers && text.find(':') == text.npos) {
      first = false;
      continue;
    }
    first = false;
    if (!numbers) return {std::nullopt, NotAPoint(curveRow, what)};
    const double rpm = rpmRead.value_or(0);
    const double value = valueRead.value_or(0);
    if (rpm <= 0) return {std::nullopt, "an RPM of " + Shown(rpm) + "; RPMs start above 0"};
    if (!curve.points.empty() && rpm <= curve.points.back().rpm)
      return {std::nullopt, "the RPMs must increase, but " + Shown(rpm) + " follows " +
                                Shown(curve.points.back().rpm)};
    if (value < 0)
      return {
          std::nullopt,
          PointError(kind == CurveKind::Torque ? "a negative torque" : "a negative power", rpm)};
    curve.points.push_back({rpm, value * toModel});
  }
  if (curve.points.size() < 2)
    return {std::nullopt, std::string("a curve needs at least two points, this one has ") +
                              std::to_string(curve.points.size())};
  return {std::move(curve), {}};
}

std::string CurveText(const EngineCurve& curve, double toModel) {
  std::string text;
  for (const CurvePoint& p : curve.points) {
    if (!text.empty()) text += ',';
    text += CarNumberText(p.rpm) + ":" + CarNumberText(p.value / toModel);
  }
  return text;
}

}  // namespace ratiokit
