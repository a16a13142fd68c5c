#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "calc/report_tables.h"
#include "calc/units.h"

namespace ratiokit {

void WriteGearSpeedTable(const ReportInputs& in, const LineSink& add, ReportTables* tables) {
  std::string heading =
      in.metric ? "Gear   Km/h per 1000 RPM  Km/h @" : "Gear   Mph per 1000 RPM   Mph @";
  if (in.hasPeak) heading += in.peakText + (in.metric ? " RPM  Km/h @" : " RPM   Mph @");
  heading += in.limitText + " RPM";
  add(heading);
  add(std::string(in.hasPeak ? 56 : 40, '-'));

  const long double limit = in.limit;
  for (int n = 1; n <= in.gearCount; ++n) {
    GearSpeedRow row;
    row.gear = n;
    const long double ratio = in.overallRatios[static_cast<std::size_t>(n - 1)];
    double speed = ToReal8(Divide(limit * 60, ratio) * in.circumferenceKm);
    if (!in.metric) speed = ToReal8(KmhToMph(speed));
    row.atLimit = speed;
    row.atLimitText = IntToText(RoundToInt64(speed));
    row.per1000 = ToReal8(Divide(speed, Divide(limit, 1000)));
    row.per1000Text = FormatFixed(row.per1000, 2);
    std::string line = "  " + IntToText(n) + std::string(8, ' ') + RightAlign(row.per1000Text, 5);
    if (in.hasPeak) {
      row.atPeak = ToReal8(Divide(speed, Divide(limit, in.peak)));
      row.atPeakText = FormatFixed(row.atPeak, 0);
      line += std::string(13, ' ') + RightAlign(row.atPeakText, 5) + std::string(13, ' ');
    } else {
      line += std::string(15, ' ');
    }
    add(line + RightAlign(row.atLimitText, 3));
    if (tables) tables->gears.push_back(std::move(row));
  }
  add("");
}

}  // namespace ratiokit
