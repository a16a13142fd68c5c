// The gear chart window's Print command: one landscape page, the inputs' summary line over
// the chart.
#pragma once

#include <string>

class QPrinter;

namespace ratiokit {

struct ReportTables;

inline constexpr const char* kGearChartPrintTitle = "RatioKit Gear Chart";

// Prints on `printer` as set up by the print dialog. Throws UncheckedError when the job
// cannot be started or finished, as the report's Print does.
void PrintGearChart(QPrinter& printer, const ReportTables& tables, const std::string& summary);

}  // namespace ratiokit
