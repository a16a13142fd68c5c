#include "calc/arithmetic_fault.h"
#include "calc/number_text.h"
#include "calc/report_tables.h"

namespace ratiokit {
namespace {

// The RPM after changing up at `rpm` from a gear of `from` to one of `to`, before it is
// rounded. The tyre is multiplied in and divided out again on purpose: at exact halves
// the stored speed decides the rounding.
Extended RpmAfterChange(std::int32_t rpm, double from, double to, double circumference) {
  const double speed = ToReal8(Divide(Extended(rpm) * 60, from) * circumference);
  return Divide(Divide(speed, 60), circumference) * to;
}

std::string Difference(std::int64_t after, std::int32_t before) {
  // Computed wide: after - before can leave the 64-bit range.
  const __int128 d = static_cast<__int128>(after) - before;
  if (d >= INT64_MIN && d <= INT64_MAX) return IntToText(static_cast<std::int64_t>(d));
  const bool negative = d < 0;
  unsigned __int128 m =
      negative ? -static_cast<unsigned __int128>(d) : static_cast<unsigned __int128>(d);
  std::string digits;
  while (m > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  return (negative ? "-" : "") + digits;
}

}  // namespace

void WriteRpmDropTable(const ReportInputs& in, const LineSink& add, ReportTables* tables) {
  if (add && in.hasPeak) {
    add("Gear Change  RPM drop (change @" + in.peakText + ")  RPM drop (change @" + in.limitText +
        ")");
    add(std::string(61, '-'));
  } else if (add) {
    add("Gear Change     RPM drop (change @" + in.limitText + ")");
    add(std::string(39, '-'));
  }
  for (int n = 1; n < in.gearCount; ++n) {
    const double from = in.overallRatios[static_cast<std::size_t>(n - 1)];
    const double to = in.overallRatios[static_cast<std::size_t>(n)];
    RpmDropRow row;
    row.from = n;
    row.to = n + 1;
    const Extended after = RpmAfterChange(in.limit, from, to, in.circumferenceKm);
    row.after = RoundToInt64(after);
    row.afterValue = after.ToDouble();
    row.dropText = Difference(row.after, in.limit);
    row.afterText = IntToText(row.after);
    if (in.hasPeak) {
      row.peakAfter = RoundToInt64(RpmAfterChange(in.peak, from, to, in.circumferenceKm));
      row.peakDropText = Difference(row.peakAfter, in.peak);
      row.peakAfterText = IntToText(row.peakAfter);
    }
    if (add) {
      std::string line = "  " + IntToText(n) + " -> " + IntToText(n + 1);
      // "9 -> 10" takes a blank after it, so the figures stay in their columns.
      const std::size_t over = line.size() - 8;
      if (in.hasPeak) {
        line += std::string(9 - over, ' ') + RightAlign(row.peakDropText, 4) + " (to " +
                RightAlign(row.peakAfterText, 4) + ")" + std::string(10, ' ');
      } else {
        line += std::string(12 - over, ' ');
      }
      add(line + RightAlign(row.dropText, 4) + " (to " + RightAlign(row.afterText, 4) + ")");
    }
    if (tables) tables->drops.push_back(std::move(row));
  }
}

}  // namespace ratiokit
