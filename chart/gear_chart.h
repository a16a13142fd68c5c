// The gear chart: engine RPM against road speed, a line per gear, the drop at each change
// up. Built from the rows of the last complete Calculate; every number it prints is the
// report's own text, and the scale is the only thing it works out itself.
#pragma once

#include <string>
#include <vector>

#include "calc/report_tables.h"
#include "chart/scene.h"
#include "chart/text_metrics.h"
#include "chart/ticks.h"

namespace ratiokit {

class MainFormLogic;

inline constexpr const char* kGearChartPlaceholder = "Press Calculate to draw the gear chart.";

// Where a gear is the one in use: from the speed the change into it lands at to its own
// change-up speed, both in the report's unit. Gears that are never in use have none.
struct GearInUse {
  int gear = 0;
  double from = 0;
  double to = 0;
};

struct GearChart {
  Scene scene;
  // The one line the scene shows instead of a chart; empty when the chart is drawn.
  std::string message;
  Box plot;  // the plot area in scene coordinates
  AxisTicks speedTicks;
  AxisTicks rpmTicks;
  // What the tooltip needs once the tables have moved on.
  ReportInputs inputs;
  std::vector<GearInUse> inUse;
};

// A second report drawn over the first: its gear lines and drops dashed in the same gear
// colours, and a legend naming both. The scales take in both reports.
struct ChartComparison {
  const ReportTables* b = nullptr;  // nothing: the chart of one report
  std::string nameA;
  std::string nameB;
};

// A scene of `width` by `height` pixels; small or degenerate input gives the message.
GearChart BuildGearChart(const ReportTables& tables, double width, double height,
                         const ChartComparison& comparison = {});
// The chart of the form's last complete Calculate.
GearChart BuildGearChart(const MainFormLogic& form, double width, double height);

// The text for the pointer at `at`, "3rd: 87 km/h at 4025 RPM": the gear in use at that
// road speed and the RPM it turns there, worked out as the ladder's cells are. Empty
// outside the plot and where no gear is in use.
std::string GearChartTooltip(const GearChart& chart, Point at);

// "1st" to "6th".
std::string GearOrdinal(int gear);

}  // namespace ratiokit
