#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "calc/report_tables.h"
#include "calc/units.h"

namespace ratiokit {
namespace {

// The circumference in the ladder's distance unit, kilometres or miles.
double LadderCircumference(const ReportInputs& in) {
  return in.metric ? in.circumferenceKm : ToReal8(KmToMiles(in.circumferenceKm));
}

// A ladder cell is RowQuotient(speed) * ratio rounded; the quotient is the same for every
// gear of a row.
Extended RowQuotient(Extended speed, double circumference) {
  return Divide(Divide(speed, 60), circumference);
}

std::int64_t CellRpm(Extended quotient, double ratio) { return RoundToInt64(quotient * ratio); }

std::int64_t CellRpm(Extended speed, double circumference, double ratio) {
  return CellRpm(RowQuotient(speed, circumference), ratio);
}

void AppendRightAligned(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

}  // namespace

void WriteRoadSpeedTable(const ReportInputs& in, const LineSink& add, ReportTables* tables) {
  const std::int64_t width = static_cast<std::int64_t>(in.gearCount) * 9 + 4;
  const std::int64_t blanks = RoundToInt64(Extended(width) / 2) - 11;
  if (add) {
    add(std::string(in.metric ? "Km/h" : " Mph") +
        std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') + "RPM (in Gears)");
    const std::string rule(static_cast<std::size_t>(width), '-');
    add(rule);
    std::string gears(11, ' ');
    // Each number ends in its column: "10" takes a blank before it.
    for (int n = 1; n <= in.gearCount; ++n) {
      const std::string label = IntToText(n);
      gears.resize(gears.size() + 1 - label.size());
      gears += label + std::string(8, ' ');
    }
    add(gears);
    add(rule);
  }

  const double circumference = LadderCircumference(in);
  const int step = in.metric ? 10 : 5;
  const std::int64_t limit = in.limit;
  LadderRow scratch;
  // Most ladders are a few dozen rows; growing the vector row by row moves them all.
  if (tables && tables->ladder.capacity() < 32) tables->ladder.reserve(32);
  std::string row;
  for (std::int64_t speed = step;; speed += step) {
    // Filled in place: a row is some 500 bytes, and the longest ladder has 999 of them.
    LadderRow& cells = tables ? tables->ladder.emplace_back() : (scratch = LadderRow());
    cells.speed = speed;
    cells.speedText = IntToText(speed);
    if (add) {
      row.assign(1, ' ');
      AppendRightAligned(row, cells.speedText, 3);
    }
    const Extended quotient = RowQuotient(Extended(speed), circumference);
    std::int64_t top = 0;
    for (int n = 1; n <= in.gearCount; ++n) {
      const auto gear = static_cast<std::size_t>(n - 1);
      top = CellRpm(quotient, in.overallRatios[gear]);
      cells.rpm[gear] = top;
      if (top < limit) {
        cells.rpmTexts[gear] = IntToText(top);
        if (add) {
          row += "    ";
          AppendRightAligned(row, cells.rpmTexts[gear], 5);
        }
      } else if (add) {
        row.append(9, ' ');
      }
    }
    if (top < limit) {
      if (add) add(row);
    } else if (tables) {
      tables->ladder.pop_back();
    }
    if (top > limit) break;
  }
  if (add) add("");
}

bool RoadSpeedLadderEnds(const ReportInputs& in, int maxSpeeds) {
  try {
    const double circumference = LadderCircumference(in);
    const double top = in.overallRatios[static_cast<std::size_t>(in.gearCount - 1)];
    const int step = in.metric ? 10 : 5;
    for (int i = 1; i <= maxSpeeds; ++i) {
      if (CellRpm(Extended(i) * step, circumference, top) > in.limit) return true;
    }
    return false;
  } catch (const UncheckedError&) {
    return true;
  }
}

std::int64_t LadderRpm(const ReportInputs& in, int gear, Extended speed) {
  return CellRpm(speed, LadderCircumference(in),
                 in.overallRatios[static_cast<std::size_t>((gear - 1) % kMaxGears)]);
}

Extended LadderRpmValue(const ReportInputs& in, int gear, Extended speed) {
  return RowQuotient(speed, LadderCircumference(in)) *
         in.overallRatios[static_cast<std::size_t>((gear - 1) % kMaxGears)];
}

}  // namespace ratiokit
