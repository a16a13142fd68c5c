#include "cli/session_csv.h"

#include <algorithm>

#include "export/csv_writer.h"

namespace ratiokit {
namespace {

using Record = std::vector<std::string>;

// The ladder has a column for each gear of the report, six at least.
std::size_t GearColumns(const Session& session) {
  return static_cast<std::size_t>(
      std::max(kStandardGears, session.Form().Tables().inputs.gearCount));
}

Record Columns(CsvTable table, std::size_t gears = kStandardGears) {
  switch (table) {
    case CsvTable::Gears:
      return {"gear",         "ratio",         "overall_ratio", "speed_unit",
              "per_1000_rpm", "at_peak_power", "at_rpm_limit"};
    case CsvTable::Ladder: {
      Record columns = {"speed_unit", "speed"};
      for (std::size_t n = 1; n <= gears; ++n) columns.push_back("gear" + std::to_string(n));
      return columns;
    }
    case CsvTable::Force:
      return {"speed_unit", "speed", "gear", "force_unit", "force", "resistance"};
    case CsvTable::Run:
      return {"figure", "seconds", "distance", "distance_unit", "speed", "speed_unit", "gear"};
    case CsvTable::Shifts:
      return {"from", "to", "rpm", "speed", "speed_unit", "at_limit"};
    case CsvTable::Solve:
      return {"rank", "gear_set", "final_drive", "value", "unit", "for"};
    case CsvTable::Variants:
      return {"figure", "variant", "value"};
    case CsvTable::Drops:
      break;
  }
  return {"from",
          "to",
          "drop_at_peak_power",
          "rpm_after_at_peak_power",
          "drop_at_rpm_limit",
          "rpm_after_at_rpm_limit"};
}

// The car's tables; none without the figures.
std::vector<Record> CarRows(const Session& session, CsvTable table) {
  std::vector<Record> rows;
  const std::string unit = session.Form().MetricUnits() ? "km/h" : "mph";
  const PerformanceTexts* perf = session.PerformanceFigures();
  if (table == CsvTable::Force && perf) {
    const std::string force = perf->metric ? "N" : "lbf";
    for (const ForceRowTexts& row : perf->forces)
      for (std::size_t g = 0; g < row.forces.size(); ++g)
        rows.push_back(
            {unit, row.speed, std::to_string(g + 1), force, row.forces[g], row.resistance});
  }
  if (table == CsvTable::Run && perf) {
    const std::string distance = perf->metric ? "m" : "ft";
    for (const SpeedFigureTexts& f : perf->toSpeed)
      rows.push_back({"0-" + f.speed + " " + unit, f.seconds, f.distance, distance, "", unit, ""});
    for (const DistanceFigureTexts& f : perf->distances)
      rows.push_back({f.name, f.seconds, f.distance, distance, f.speed, unit, ""});
    const InGearTexts& g = perf->inGear;
    rows.push_back({g.from + "-" + g.to + " " + unit, g.seconds, "", distance, "", unit,
                    g.gear > 0 ? std::to_string(g.gear) : ""});
  }
  if (table == CsvTable::Shifts && perf) {
    for (const ShiftTexts& shift : perf->shifts)
      rows.push_back({std::to_string(shift.from), std::to_string(shift.to), shift.rpm, shift.speed,
                      unit, shift.atTop ? "1" : "0"});
  }
  if (table == CsvTable::Solve && session.Solution()) {
    const SolveTexts solved = InMachineUnits(*session.Solution());
    int rank = 0;
    for (const SolveRowTexts& row : solved.rows)
      rows.push_back({std::to_string(++rank), row.gearSet, row.finalDrive, row.value, solved.unit,
                      solved.target});
  }
  if (table == CsvTable::Variants && session.Variants()) {
    const VariantTable& variants = *session.Variants();
    for (const VariantRow& row : variants.rows)
      for (std::size_t v = 0; v < row.values.size(); ++v)
        rows.push_back({row.name, variants.labels[v], row.values[v]});
  }
  return rows;
}

std::vector<Record> Rows(const Session& session, CsvTable table, std::size_t gears) {
  const MainFormLogic& form = session.Form();
  const ReportTables& tables = form.Tables();
  const std::string unit = form.MetricUnits() ? "km/h" : "mph";
  std::vector<Record> rows;
  switch (table) {
    case CsvTable::Gears:
      for (const GearSpeedRow& row : tables.gears) {
        rows.push_back({std::to_string(row.gear), form.GearEdit(row.gear).Text(),
                        form.CRatio(row.gear).Text(), unit, row.per1000Text, row.atPeakText,
                        row.atLimitText});
      }
      break;
    case CsvTable::Ladder:
      for (const LadderRow& row : tables.ladder) {
        Record record = {unit, row.speedText};
        record.insert(record.end(), row.rpmTexts.begin(),
                      row.rpmTexts.begin() + static_cast<std::ptrdiff_t>(gears));
        rows.push_back(std::move(record));
      }
      break;
    case CsvTable::Drops:
      for (const RpmDropRow& row : tables.drops) {
        rows.push_back({std::to_string(row.from), std::to_string(row.to), row.peakDropText,
                        row.peakAfterText, row.dropText, row.afterText});
      }
      break;
    default:
      return CarRows(session, table);
  }
  return rows;
}

std::string Joined(const Messages& messages) {
  std::string text;
  for (const Message& m : messages) {
    if (!text.empty()) text += "; ";
    if (m.kind == MessageKind::Note) text += "note: ";
    text += m.text;
  }
  return text;
}

void AppendBatchRecords(std::string& out, std::vector<Record> rows, std::size_t width, int line,
                        int status, const std::string& message) {
  if (rows.empty()) rows.emplace_back(width);
  for (Record& row : rows) {
    row.insert(row.begin(), {std::to_string(line), std::to_string(status), message});
    AppendCsvRecord(out, row);
  }
}

}  // namespace

void AppendBatchCsvHeader(std::string& out, CsvTable table) {
  Record header = Columns(table);
  header.insert(header.begin(), {"line", "status", "message"});
  AppendCsvRecord(out, header);
}

void AppendSessionCsv(std::string& out, const Session& session, CsvTable table, int line) {
  const std::size_t gears = GearColumns(session);
  std::vector<Record> rows = Rows(session, table, gears);
  if (line == 0) {
    AppendCsvRecord(out, Columns(table, gears));
    for (const Record& row : rows) AppendCsvRecord(out, row);
    return;
  }
  AppendBatchRecords(out, std::move(rows), Columns(table).size(), line, session.Status(),
                     Joined(session.AllMessages()));
}

void AppendUnplayableCsv(std::string& out, const Message& usage, CsvTable table, int line) {
  AppendBatchRecords(out, {}, Columns(table).size(), line, 2, usage.text);
}

}  // namespace ratiokit
