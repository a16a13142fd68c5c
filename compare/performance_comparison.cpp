#include "compare/performance_comparison.h"

#include "compare/comparison.h"

namespace ratiokit {
namespace {

// A figure a car does not reach is "-", as in the variants table; the difference is blank.
ComparedValue Figures(const std::string& a, const std::string& b) {
  ComparedValue value = CompareTexts(a, b);
  if (value.a.empty()) value.a = "-";
  if (value.b.empty()) value.b = "-";
  return value;
}

}  // namespace

std::vector<std::string> PerformanceComparisonLines(const PerformanceTexts& a,
                                                    const PerformanceTexts& b,
                                                    const std::string& nameB) {
  const std::string unit = a.metric ? "Km/h" : "Mph";
  std::vector<std::string> lines = {"Performance compared with " + nameB};
  for (std::string& head : ComparisonHeads()) lines.push_back(std::move(head));
  lines.push_back(ComparisonRow("Top speed " + unit, Figures(a.topSpeed.speed, b.topSpeed.speed)));
  for (std::size_t i = 0; i < a.toSpeed.size() && i < b.toSpeed.size(); ++i)
    lines.push_back(ComparisonRow("0-" + a.toSpeed[i].speed + " " + unit + ", s",
                                  Figures(a.toSpeed[i].seconds, b.toSpeed[i].seconds)));
  for (std::size_t i = 0; i < a.distances.size() && i < b.distances.size(); ++i)
    lines.push_back(ComparisonRow(a.distances[i].name + ", s",
                                  Figures(a.distances[i].seconds, b.distances[i].seconds)));
  lines.push_back(ComparisonRow(a.inGear.from + "-" + a.inGear.to + " " + unit + " in gear, s",
                                Figures(a.inGear.seconds, b.inGear.seconds)));
  return lines;
}

}  // namespace ratiokit
