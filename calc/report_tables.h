// The three tables of the report. Each follows its formulas' order of operations
// and storage points literally; lines leave through the sink one by one, so a
// fault part-way keeps the lines written before it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace ratiokit {

struct ReportInputs {
  std::int32_t limit = 0;  // the RPM limit
  std::int32_t peak = 0;   // the RPM of peak power, when hasPeak
  bool hasPeak = false;
  std::string limitText;  // the fields' texts as shown, for the headings
  std::string peakText;
  std::array<double, 6> overallRatios{};
  int gearCount = 0;
  double circumferenceKm = 0;
  bool metric = true;
};

using LineSink = std::function<void(const std::string&)>;

void WriteGearSpeedTable(const ReportInputs& in, const LineSink& add);
void WriteRoadSpeedTable(const ReportInputs& in, const LineSink& add);
void WriteRpmDropTable(const ReportInputs& in, const LineSink& add);

// True when the road-speed ladder ends within its first `maxSpeeds` speeds; a
// fault on the way counts as an end, since writing the table reports it.
bool RoadSpeedLadderEnds(const ReportInputs& in, int maxSpeeds);

}  // namespace ratiokit
