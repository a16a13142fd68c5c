#include "chart/run_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/number_text.h"
#include "calc/real_math.h"
#include "car/car_units.h"
#include "chart/chart_legend.h"
#include "chart/label_placer.h"
#include "chart/wheel_force_chart.h"

namespace ratiokit {
namespace {

constexpr double kLabelSize = 11;
constexpr double kAbove = kFontDescent * kLabelSize + 4;
constexpr double kBelow = kFontAscent * kLabelSize + 4;
// The figures' labels must not seem to name one another's marks.
constexpr int kFigureLabels = 0;

// The time the chart runs to: the last figure the run reaches, or its end when it reaches
// none; never the long creep towards a speed where force and resistance balance.
double EndTime(const Performance& perf) {
  const RunResult& run = perf.run;
  double end = 0;
  for (const auto& mark : run.speeds)
    if (mark) end = std::max(end, mark->seconds);
  for (const auto& mark : run.distances)
    if (mark) end = std::max(end, mark->seconds);
  if (run.inGear && run.inGear->seconds) {
    // In-gear times run from the first speed of the pair, reached in the main run.
    end = std::max(end, *run.inGear->seconds);
  }
  if (run.end == RunEnd::AllReached || !(end > 0))
    end = std::max(end, run.trace.empty() ? 0 : run.trace.back().seconds);
  return end;
}

// The trace up to `end`: cut there, or carried on at the speed the car holds.
std::vector<RunSample> DrawnSamples(const Performance& perf, double end) {
  const std::vector<RunSample>& trace = perf.run.trace;
  std::vector<RunSample> drawn;
  drawn.push_back({0, 0, 0, 0, false});
  for (const RunSample& s : trace) {
    if (s.seconds > end) {
      const RunSample& last = drawn.back();
      const double share = (end - last.seconds) / (s.seconds - last.seconds);
      drawn.push_back({end, last.distance + share * (s.distance - last.distance),
                       last.speed + share * (s.speed - last.speed), s.gear, s.shifting});
      return drawn;
    }
    if (s.seconds > drawn.back().seconds) drawn.push_back(s);
  }
  const RunEnd how = perf.run.end;
  const RunSample last = drawn.back();
  if ((how == RunEnd::Balanced || how == RunEnd::Limiter) && end > last.seconds)
    drawn.push_back(
        {end, last.distance + last.speed * (end - last.seconds), last.speed, last.gear, false});
  return drawn;
}

class Builder {
 public:
  Builder(RunChart& chart, const GearChartColours& colours) : c_(chart), k_(colours) {}
  std::string Build(const CarSeries& a, const CarSeries* b);

 private:
  void DrawBands(const CarSeries& a);
  void DrawSeries(const CarSeries& series, bool b);
  void LabelFigures(const CarSeries& series, LabelPlacer& placer);
  void DrawLegend(const CarSeries& a, const CarSeries* b, LabelPlacer& placer);
  double Speed(double v) const { return FromModelUnits(Quantity::Speed, v, c_.metric); }
  double Distance(double x) const { return FromModelUnits(Quantity::Distance, x, c_.metric); }
  Point SpeedAt(double t, double v) const { return {c_.frame.X(t), c_.frame.Y(Speed(v))}; }
  Point DistanceAt(double t, double x) const { return {c_.frame.X(t), c_.frame.Y2(Distance(x))}; }

  RunChart& c_;
  const GearChartColours& k_;
  double end_ = 0;
};

std::string Builder::Build(const CarSeries& a, const CarSeries* b) {
  c_.metric = a.performance->model.Gears().metric;
  end_ = EndTime(*a.performance);
  if (b) end_ = std::max(end_, EndTime(*b->performance));
  if (a.performance->run.trace.empty() || !(end_ > 0))
    return "No run chart: the car does not move off.";
  double topSpeed = 0;
  double topDistance = 0;
  for (const CarSeries* s : {&a, b}) {
    if (!s) continue;
    RunLine line;
    line.samples = DrawnSamples(*s->performance, end_);
    line.b = s == b;
    for (const RunSample& sample : line.samples) {
      topSpeed = std::max(topSpeed, sample.speed);
      topDistance = std::max(topDistance, sample.distance);
    }
    c_.lines.push_back(std::move(line));
  }
  if (!(topSpeed > 0)) return "No run chart: the car does not move off.";
  const AxisSpec x{end_, "Time from rest (s)"};
  const AxisSpec y{Speed(topSpeed),
                   std::string("Road speed (") + (c_.metric ? "km/h" : "mph") + ")"};
  const AxisSpec y2{Distance(topDistance),
                    "Distance (" + UnitName(Quantity::Distance, c_.metric) + ")"};
  const std::optional<PlotFrame> frame =
      LayoutPlotFrame({0, 0, c_.scene.width, c_.scene.height}, x, y, &y2);
  if (!frame) return "No run chart: the picture is too small.";
  c_.frame = *frame;
  for (RunLine& line : c_.lines) {
    for (const RunSample& s : line.samples) {
      line.speed.push_back(SpeedAt(s.seconds, s.speed));
      line.distance.push_back(DistanceAt(s.seconds, s.distance));
    }
  }
  c_.bands = GearBands(c_.lines.front().samples);

  DrawPlotBackground(c_.scene, c_.frame, k_);
  DrawBands(a);
  DrawSeries(a, false);
  if (b) DrawSeries(*b, true);
  DrawPlotAxes(c_.scene, c_.frame, x, y, &y2, k_);
  LabelPlacer placer(c_.scene,
                     {c_.frame.plot.left + 1, c_.frame.plot.top + 1, c_.frame.plot.right - 1,
                      c_.frame.plot.bottom - 1},
                     k_.halo, k_.frame);
  for (const RunLine& line : c_.lines) {
    const int weight = line.b ? 2 : 3;
    for (std::size_t i = 0; i + 1 < line.speed.size(); ++i) {
      placer.AvoidLine(line.speed[i], line.speed[i + 1], weight);
      placer.AvoidLine(line.distance[i], line.distance[i + 1], weight - 1);
    }
  }
  DrawLegend(a, b, placer);
  LabelFigures(a, placer);
  return "";
}

void Builder::DrawBands(const CarSeries& a) {
  const Box& p = c_.frame.plot;
  auto& shapes = c_.scene.shapes;
  for (const GearBand& band : c_.bands) {
    const double left = c_.frame.X(band.from);
    const double right = c_.frame.X(std::min(band.to, end_));
    if (!(right > left)) continue;
    if (band.shifting) {
      shapes.push_back(LineShape{
          {left, p.top}, {left, p.bottom}, {k_.drop, 1, 3, 3}, "shift " + IntToText(band.gear)});
      continue;
    }
    Colour fill = SeriesGearColour(a, band.gear);
    fill.alpha = 0.16;
    shapes.push_back(RectShape{left, p.top, right - left, p.bottom - p.top, fill,
                               "band " + IntToText(band.gear + 1)});
    const std::string name = Ordinal(band.gear + 1);
    if (TextWidth(name, kLabelSize, true) + 6 < right - left) {
      TextShape label =
          ChartText({(left + right) / 2, p.bottom - 6 - kFontDescent * kLabelSize}, name,
                    TextAlign::Centre, "band label " + IntToText(band.gear + 1), k_.ink);
      label.bold = true;
      shapes.push_back(std::move(label));
    }
  }
}

void Builder::DrawSeries(const CarSeries& series, bool b) {
  const RunLine& line = c_.lines[b ? 1 : 0];
  const double dash = b ? 7 : 0;
  const double gap = b ? 4 : 0;
  auto& shapes = c_.scene.shapes;
  shapes.push_back(PolylineShape{
      line.distance, {k_.peak, b ? 1.6 : 2, dash, gap}, false, b ? "b distance" : "distance"});
  shapes.push_back(PolylineShape{line.speed,
                                 {k_.casing, b ? 3.8 : 4.4, dash, gap},
                                 false,
                                 b ? "b speed casing" : "speed casing"});
  shapes.push_back(PolylineShape{
      line.speed, {k_.ink, b ? 2.0 : 2.4, dash, gap}, false, b ? "b speed" : "speed"});
  if (!b) return;
  // B's changes as dashed marks over A's bands.
  for (const GearBand& band : GearBands(line.samples)) {
    if (!band.shifting) continue;
    const double at = c_.frame.X(band.from);
    shapes.push_back(LineShape{{at, c_.frame.plot.top},
                               {at, c_.frame.plot.top + 14},
                               {SeriesGearColour(series, band.gear), 2},
                               "b shift " + IntToText(band.gear)});
  }
}

void Builder::LabelFigures(const CarSeries& series, LabelPlacer& placer) {
  const Performance& perf = *series.performance;
  const PerformanceTexts& texts = *series.texts;
  const std::string unit = c_.metric ? "km/h" : "mph";
  struct Figure {
    Point at;
    std::string text;
    std::string tag;
    Colour colour;
  };
  std::vector<Figure> figures;
  for (std::size_t i = 0; i < perf.run.speeds.size() && i < texts.toSpeed.size(); ++i) {
    const auto& mark = perf.run.speeds[i];
    if (!mark || mark->seconds > end_) continue;
    const SpeedFigureTexts& f = texts.toSpeed[i];
    figures.push_back(
        {SpeedAt(mark->seconds, ToModelUnits(Quantity::Speed, perf.test.speeds[i], c_.metric)),
         "0-" + f.speed + " " + unit + " " + f.seconds + " s", "figure speed " + f.speed, k_.ink});
  }
  for (std::size_t i = 0; i < perf.run.distances.size() && i < texts.distances.size(); ++i) {
    const auto& mark = perf.run.distances[i];
    if (!mark || mark->seconds > end_) continue;
    const DistanceFigureTexts& f = texts.distances[i];
    figures.push_back({DistanceAt(mark->seconds, ToModelUnits(Quantity::Distance,
                                                              perf.test.distances[i], c_.metric)),
                       f.name + " " + f.seconds + " s", "figure distance " + f.distance, k_.peak});
  }
  for (const Figure& f : figures) {
    c_.scene.shapes.push_back(RectShape{f.at.x - 2.5, f.at.y - 2.5, 5, 5, f.colour, "figure mark"});
    placer.AddTarget(kFigureLabels, {f.at, f.at});
  }
  for (const Figure& f : figures) {
    const Point p = f.at;
    placer.Place(
        {ChartText({}, f.text, TextAlign::Left, f.tag, f.colour),
         {p, p},
         {{{p.x + 6, p.y + kBelow}, TextAlign::Left}, {{p.x - 6, p.y - kAbove}, TextAlign::Right}},
         kFigureLabels});
  }
}

// In the plot's upper left corner, which the curves rising from rest leave free.
void Builder::DrawLegend(const CarSeries& a, const CarSeries* b, LabelPlacer& placer) {
  std::vector<LegendRow> rows = {{"Road speed", {k_.ink, 2.4}}, {"Distance", {k_.peak, 2}}};
  if (b) {
    rows.push_back({a.name.empty() ? "A" : a.name, {k_.ink, 2.4}});
    rows.push_back({b->name.empty() ? "B" : b->name, {k_.ink, 2.0, 7, 4}});
  }
  placer.Reserve(ratiokit::DrawLegend(c_.scene, c_.frame.plot, LegendCorner::TopLeft, rows, k_));
}

}  // namespace

std::vector<GearBand> GearBands(const std::vector<RunSample>& trace) {
  std::vector<GearBand> bands;
  double from = 0;
  for (const RunSample& s : trace) {
    if (!(s.seconds > from)) continue;
    if (!bands.empty() && bands.back().gear == s.gear && bands.back().shifting == s.shifting) {
      bands.back().to = s.seconds;
    } else {
      bands.push_back({from, s.seconds, s.gear, s.shifting});
    }
    from = s.seconds;
  }
  return bands;
}

RunChart BuildRunChart(const CarSeries* a, const CarSeries* b, double width, double height,
                       const GearChartColours& colours) {
  RunChart chart;
  chart.scene = BlankScene(width, height, colours);
  std::string message = kNoCarChart;
  if (Drawable(a)) message = Builder(chart, colours).Build(*a, Drawable(b));
  if (!message.empty()) {
    chart.message = message;
    chart.lines.clear();
    chart.bands.clear();
    ShowChartMessage(chart.scene, message, colours);
  }
  return chart;
}

std::string RunTooltip(const RunChart& chart, Point at) {
  if (!chart.message.empty() || !chart.frame.Inside(at)) return "";
  const RunLine* line = nullptr;
  std::size_t index = 0;
  double distance = kCarTooltipReach;
  for (const RunLine& l : chart.lines) {
    for (const std::vector<Point>* points : {&l.speed, &l.distance}) {
      for (std::size_t i = 0; i < points->size(); ++i) {
        const double d = Hypotenuse((*points)[i].x - at.x, (*points)[i].y - at.y);
        if (d <= distance) {
          distance = d;
          line = &l;
          index = i;
        }
      }
    }
  }
  if (!line) return "";
  const RunSample& s = line->samples[index];
  const bool metric = chart.metric;
  std::string text = std::string(line->b ? "B " : "") + FormatFixed(s.seconds, 2) +
                     " s: " + FormatFixed(FromModelUnits(Quantity::Speed, s.speed, metric), 1) +
                     (metric ? " km/h" : " mph");
  text += s.shifting ? " changing into " : " in ";
  return text + Ordinal(s.gear + 1) + ", " +
         FormatFixed(FromModelUnits(Quantity::Distance, s.distance, metric), 1) + " " +
         UnitName(Quantity::Distance, metric);
}

}  // namespace ratiokit
