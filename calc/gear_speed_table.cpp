#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "calc/report_tables.h"
#include "calc/units.h"

namespace ratiokit {
namespace {

// One gear's speeds, computed in the order the table computes them, so a fault comes
// from the same step.
GearSpeedRow GearSpeeds(const ReportInputs& in, int n, std::int64_t& atLimitRounded) {
  GearSpeedRow row;
  row.gear = n;
  const Extended limit = in.limit;
  const Extended ratio = in.overallRatios[static_cast<std::size_t>(n - 1)];
  double speed = ToReal8(Divide(limit * 60, ratio) * in.circumferenceKm);
  if (!in.metric) speed = ToReal8(KmhToMph(speed));
  row.atLimit = speed;
  atLimitRounded = RoundToInt64(speed);
  row.per1000 = ToReal8(Divide(speed, Divide(limit, 1000)));
  if (in.hasPeak) row.atPeak = ToReal8(Divide(speed, Divide(limit, in.peak)));
  return row;
}

}  // namespace

void CheckGearSpeedTable(const ReportInputs& in) {
  std::int64_t rounded = 0;
  for (int n = 1; n <= in.gearCount; ++n) GearSpeeds(in, n, rounded);
}

void WriteGearSpeedTable(const ReportInputs& in, const LineSink& add, ReportTables* tables) {
  if (add) {
    std::string heading =
        in.metric ? "Gear   Km/h per 1000 RPM  Km/h @" : "Gear   Mph per 1000 RPM   Mph @";
    if (in.hasPeak) heading += in.peakText + (in.metric ? " RPM  Km/h @" : " RPM   Mph @");
    heading += in.limitText + " RPM";
    // The rule is as long as the columns' headings; the low range's note widens it by its own.
    std::size_t rule = in.hasPeak ? 56 : 40;
    if (!in.lowRangeText.empty()) {
      const std::string note = "  (low range " + in.lowRangeText + ")";
      heading += note;
      rule += note.size();
    }
    add(heading);
    add(std::string(rule, '-'));
  }

  for (int n = 1; n <= in.gearCount; ++n) {
    std::int64_t atLimitRounded = 0;
    GearSpeedRow row = GearSpeeds(in, n, atLimitRounded);
    row.atLimitText = IntToText(atLimitRounded);
    row.per1000Text = FormatFixed(row.per1000, 2);
    if (in.hasPeak) row.atPeakText = FormatFixed(row.atPeak, 0);
    if (add) {
      std::string line =
          RightAlign(IntToText(n), 3) + std::string(8, ' ') + RightAlign(row.per1000Text, 5);
      if (in.hasPeak) {
        line += std::string(13, ' ') + RightAlign(row.atPeakText, 5) + std::string(13, ' ');
      } else {
        line += std::string(15, ' ');
      }
      add(line + RightAlign(row.atLimitText, 3));
    }
    if (tables) tables->gears.push_back(std::move(row));
  }
  if (in.hasCrawlRatio) {
    const std::string crawl = FormatFixed(in.crawlRatio, 3);
    if (add) add("Crawl ratio: " + crawl + " (1st x final drive x low range)");
    if (tables) tables->crawlRatioText = crawl;
  }
  if (add) add("");
}

}  // namespace ratiokit
