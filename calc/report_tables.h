// The three tables of the report. Each follows its formulas' order of operations
// and storage points literally; lines leave through the sink one by one, so a
// fault part-way keeps the lines written before it. The same computation fills
// ReportTables, the rows of texts the lines are made from, for everything that
// shows the report's numbers in another form (the gear chart, other file
// formats, comparisons): a number is formatted once, here, and never again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/extended.h"
#include "calc/field_id.h"

namespace ratiokit {

struct ReportInputs {
  std::int32_t limit = 0;  // the RPM limit
  std::int32_t peak = 0;   // the RPM of peak power, when hasPeak
  bool hasPeak = false;
  std::string limitText;  // the fields' texts as shown, for the headings
  std::string peakText;
  // The other inputs as the fields show them and as the state holds them, for what
  // compares one report with another.
  std::string finalText;
  double finalDrive = 0;
  std::array<std::string, kMaxGears> gearTexts;
  std::array<double, kMaxGears> gearRatios{};
  std::string tyreText;  // "175/65 x 14", or the diameter with its unit, "583.10 mm"
  std::array<double, kMaxGears> overallRatios{};
  int gearCount = 0;
  double circumferenceKm = 0;
  double tyreCircMM = 0;  // the tyre's circumference as the state held it
  bool metric = true;
  // The low-range ratio's text while it is in the overall ratios; empty otherwise.
  std::string lowRangeText;
  // 1st x final drive x low range, whenever a low-range ratio is given.
  bool hasCrawlRatio = false;
  double crawlRatio = 0;
};

// One row of the gear speed table. Speeds are in the report's unit (km/h or mph).
// The texts are the cells as the report prints them, without their padding.
struct GearSpeedRow {
  int gear = 0;             // 1 to gearCount
  std::string per1000Text;  // speed per 1000 RPM, "8.70"
  std::string atPeakText;   // speed at the RPM of peak power, "48"; empty without one
  std::string atLimitText;  // speed at the RPM limit, "57"
  // The stored values the texts were made from.
  double per1000 = 0;
  double atPeak = 0;
  double atLimit = 0;
};

// One row of the road-speed RPM table (the ladder); entries past gearCount stay empty.
struct LadderRow {
  // A constructor of its own, so a new row is not zero-filled whole before its members
  // are set up: a ladder makes dozens of rows, a batch millions.
  LadderRow() noexcept {}
  std::int64_t speed = 0;  // 10, 20, ... km/h or 5, 10, ... mph
  std::string speedText;
  // The cell of each gear, "1150"; empty where the report leaves the cell blank.
  std::array<std::string, kMaxGears> rpmTexts;
  // Each gear's rounded RPM at this speed, also where its cell is blank.
  std::array<std::int64_t, kMaxGears> rpm{};
};

// One row of the gear-change RPM drop table: the change up from gear `from` to `to`.
struct RpmDropRow {
  int from = 0;
  int to = 0;
  std::string dropText;       // change at the RPM limit: the drop, "-2839" (no sign for a rise)
  std::string afterText;      // and the RPM after the change, "3661"
  std::string peakDropText;   // the same for a change at the RPM of peak power;
  std::string peakAfterText;  // both empty without one
  std::int64_t after = 0;
  std::int64_t peakAfter = 0;
  // The RPM after the change at the limit before it was rounded to `after`.
  double afterValue = 0;
};

// Every gear without a bar.
constexpr std::array<int, kMaxGears> NoBars() {
  std::array<int, kMaxGears> none{};
  none.fill(-1);
  return none;
}

// The report of one Calculate as data: the inputs it was computed from and the rows
// of its three tables, holding exactly the texts the report lines print.
struct ReportTables {
  ReportInputs inputs;
  std::vector<GearSpeedRow> gears;
  std::vector<LadderRow> ladder;
  std::vector<RpmDropRow> drops;
  // The crawl ratio as the report prints it, "43.012"; empty without a low range.
  std::string crawlRatioText;
  // Where each gear's bar stands in the ratio chart (0 for the first bar), -1 for no bar.
  std::array<int, kMaxGears> barPosition = NoBars();

  // True when no complete report stands behind the tables.
  bool Empty() const { return gears.empty(); }
  // Keeps the rows' storage, so the next Calculate does not allocate it again.
  void Clear();
};

using LineSink = std::function<void(const std::string&)>;

// Each writes its lines through `add` and, when `tables` is given, appends its rows
// to the matching vector of `tables`. An empty `add` makes the rows alone, with the same
// numbers and faults.
void WriteGearSpeedTable(const ReportInputs& in, const LineSink& add,
                         ReportTables* tables = nullptr);
// Computes the gear speed table without writing it; throws UncheckedError where writing
// it would.
void CheckGearSpeedTable(const ReportInputs& in);
void WriteRoadSpeedTable(const ReportInputs& in, const LineSink& add,
                         ReportTables* tables = nullptr);
void WriteRpmDropTable(const ReportInputs& in, const LineSink& add, ReportTables* tables = nullptr);

// True when the road-speed ladder ends within its first `maxSpeeds` speeds; a
// fault on the way counts as an end, since writing the table reports it.
bool RoadSpeedLadderEnds(const ReportInputs& in, int maxSpeeds);

// Two figures read off a complete report: the fastest gear's speed at the RPM limit as the
// gear speed table prints it, and the top gear's cell of the ladder at `speed` (empty when
// the ladder ends before it, since the top gear would pass the RPM limit there).
std::string TopSpeedAtLimitText(const ReportTables& report);
std::string TopGearRpmText(const ReportTables& report, std::int64_t speed);

// The RPM that `gear` (1 to kMaxGears) turns at road speed `speed` in the report's unit,
// computed and rounded as the ladder's cells are. Throws UncheckedError as they would.
std::int64_t LadderRpm(const ReportInputs& in, int gear, Extended speed);
// The same RPM before it is rounded to a whole number.
Extended LadderRpmValue(const ReportInputs& in, int gear, Extended speed);

}  // namespace ratiokit
