#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "calc/report_tables.h"
#include "calc/units.h"

namespace ratiokit {

void WriteGearSpeedTable(const ReportInputs& in, const LineSink& add) {
  std::string heading =
      in.metric ? "Gear   Km/h per 1000 RPM  Km/h @" : "Gear   Mph per 1000 RPM   Mph @";
  if (in.hasPeak) heading += in.peakText + (in.metric ? " RPM  Km/h @" : " RPM   Mph @");
  heading += in.limitText + " RPM";
  add(heading);
  add(std::string(in.hasPeak ? 56 : 40, '-'));

  const long double limit = in.limit;
  for (int n = 1; n <= in.gearCount; ++n) {
    const long double ratio = in.overallRatios[static_cast<std::size_t>(n - 1)];
    double speed = ToReal8(Divide(limit * 60, ratio) * in.circumferenceKm);
    if (!in.metric) speed = ToReal8(KmhToMph(speed));
    const std::string atLimit = RightAlign(IntToText(RoundToInt64(speed)), 3);
    const double per1000 = ToReal8(Divide(speed, Divide(limit, 1000)));
    std::string line =
        "  " + IntToText(n) + std::string(8, ' ') + RightAlign(FormatFixed(per1000, 2), 5);
    if (in.hasPeak) {
      const double atPeak = ToReal8(Divide(speed, Divide(limit, in.peak)));
      line += std::string(13, ' ') + RightAlign(FormatFixed(atPeak, 0), 5) + std::string(13, ' ');
    } else {
      line += std::string(15, ' ');
    }
    add(line + atLimit);
  }
  add("");
}

}  // namespace ratiokit
