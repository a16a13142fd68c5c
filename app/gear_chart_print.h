// The gear chart window's Print command: one landscape page, the inputs' summary line over
// the chart, and the comparison table beside it when there is a second setup.
#pragma once

#include <QStringList>
#include <string>

#include "chart/gear_chart.h"

class QPrinter;

namespace ratiokit {

inline constexpr const char* kGearChartPrintTitle = "RatioKit Gear Chart";

// Prints on `printer` as set up by the print dialog. Throws UncheckedError when the job
// cannot be started or finished, as the report's Print does.
void PrintGearChart(QPrinter& printer, const ReportTables& tables, const std::string& summary,
                    const ChartComparison& comparison = {}, const QStringList& table = {});

}  // namespace ratiokit
