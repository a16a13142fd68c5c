#include "chart/wheel_force_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/number_text.h"
#include "calc/real_math.h"
#include "car/car_units.h"
#include "chart/chart_legend.h"
#include "chart/label_placer.h"

namespace ratiokit {
namespace {

constexpr double kLabelSize = 11;
constexpr double kSampleStep = 3;  // pixels between the points of a drawn curve
constexpr double kAbove = kFontDescent * kLabelSize + 4;
constexpr double kBelow = kFontAscent * kLabelSize + 4;
// The labels that must not seem to name one another's targets.
constexpr int kShiftLabels = 0;
constexpr int kGearLabels = 1;

std::string GearTag(const char* what, int gear, bool b) {
  return std::string(b ? "b " : "") + what + " " + IntToText(gear + 1);
}

// Speeds and forces in the form's units.
class Units {
 public:
  explicit Units(bool metric) : metric_(metric) {}
  double Speed(double v) const { return FromModelUnits(Quantity::Speed, v, metric_); }
  double Force(double f) const { return FromModelUnits(Quantity::Force, f, metric_); }

 private:
  bool metric_;
};

double HighestForce(const CarModel& model) {
  double top = 0;
  for (int g = 0; g < model.GearCount(); ++g) {
    for (const ForcePiece& piece : model.Pieces(g)) {
      for (const double v : {piece.from, piece.to, (piece.from + piece.to) / 2}) {
        if (v > 0 || piece.a == 0) top = std::max(top, piece.At(v));
      }
    }
  }
  return top;
}

double HighestSpeed(const CarModel& model) {
  double top = 0;
  for (int g = 0; g < model.GearCount(); ++g) top = std::max(top, model.HighestSpeed(g));
  return top;
}

class Builder {
 public:
  Builder(WheelForceChart& chart, const GearChartColours& colours) : c_(chart), k_(colours) {}

  std::string Build(const CarSeries& a, const CarSeries* b);

 private:
  // The points of `gear`'s force from where it drives to where it stops, in the scene.
  std::vector<Point> GearCurve(const CarModel& model, int gear) const;
  std::vector<Point> ResistanceCurve(const CarModel& model) const;
  void DrawSeries(const CarSeries& series, bool b);
  // Lines and marks the labels keep off, and the marks they name.
  void AvoidSeries(const CarSeries& series, bool b, LabelPlacer& placer);
  void LabelSeries(const CarSeries& series, bool b, LabelPlacer& placer);
  void DrawLegend(const CarSeries& a, const CarSeries& b, LabelPlacer& placer);
  Point At(double v, double force) const {
    return {c_.frame.X(units_.Speed(v)), c_.frame.Y(units_.Force(force))};
  }

  WheelForceChart& c_;
  const GearChartColours& k_;
  Units units_{true};
  double speedTop_ = 0;  // m/s
  double forceTop_ = 0;  // N, the axis's end
};

std::vector<Point> Builder::GearCurve(const CarModel& model, int gear) const {
  std::vector<Point> points;
  const double from = model.LowestDrivingSpeed(gear);
  const double perPixel = speedTop_ / std::max(1.0, c_.frame.plot.right - c_.frame.plot.left);
  for (const ForcePiece& piece : model.Pieces(gear)) {
    const double start = std::max(piece.from, from);
    if (!(piece.to > start)) continue;
    const int steps =
        std::max(1, static_cast<int>(std::ceil((piece.to - start) / perPixel / kSampleStep)));
    for (int i = 0; i <= steps; ++i) {
      const double v = i == steps ? piece.to : start + (piece.to - start) * i / steps;
      if (v <= 0 && piece.a != 0) continue;
      points.push_back(At(v, piece.At(v)));
    }
  }
  return points;
}

std::vector<Point> Builder::ResistanceCurve(const CarModel& model) const {
  std::vector<Point> points;
  const double width = c_.frame.plot.right - c_.frame.plot.left;
  const int steps = std::max(2, static_cast<int>(width / kSampleStep));
  const double end = units_.Speed(speedTop_) > 0 ? c_.frame.x.end / units_.Speed(speedTop_) : 1;
  for (int i = 0; i <= steps; ++i) {
    const double v = speedTop_ * end * i / steps;
    const double force = model.Resistance(v);
    if (force > forceTop_) {
      // Where the curve leaves the plot at its top: the root of the quadratic.
      const double drag = model.DragFactor();
      const double leaves =
          drag > 0 ? std::sqrt(std::max(0.0, (forceTop_ - model.StaticResistance()) / drag)) : v;
      points.push_back(At(leaves, forceTop_));
      break;
    }
    points.push_back(At(v, force));
  }
  return points;
}

std::string Builder::Build(const CarSeries& a, const CarSeries* b) {
  const Performance& pa = *a.performance;
  c_.metric = pa.model.Gears().metric;
  units_ = Units(c_.metric);
  c_.a = pa.model;
  speedTop_ = std::max(HighestSpeed(pa.model), pa.topSpeed.speed);
  double force = HighestForce(pa.model);
  if (b) {
    c_.b = b->performance->model;
    speedTop_ = std::max({speedTop_, HighestSpeed(*c_.b), b->performance->topSpeed.speed});
    force = std::max(force, HighestForce(*c_.b));
  }
  if (!(force > 0) || !(speedTop_ > 0)) return "No wheel force chart: the car has no drive.";
  // The resistance may climb far past the engine's force; the plot shows it up to a half
  // above the strongest gear.
  force = std::max(force, std::min(pa.model.Resistance(speedTop_), force * 1.5));

  const std::string forceUnit = UnitName(Quantity::Force, c_.metric);
  const AxisSpec x{units_.Speed(speedTop_),
                   std::string("Road speed (") + (c_.metric ? "km/h" : "mph") + ")"};
  const AxisSpec y{units_.Force(force), "Wheel force (" + forceUnit + ")"};
  // Room above the plot for the labels of shift points near its top.
  const std::optional<PlotFrame> frame =
      LayoutPlotFrame({0, 0, c_.scene.width, c_.scene.height}, x, y, nullptr,
                      8 + (kFontAscent + kFontDescent) * kLabelSize + 4);
  if (!frame) return "No wheel force chart: the picture is too small.";
  c_.frame = *frame;
  forceTop_ = ToModelUnits(Quantity::Force, c_.frame.y.end, c_.metric);

  DrawPlotBackground(c_.scene, c_.frame, k_);
  DrawSeries(a, false);
  if (b) DrawSeries(*b, true);
  DrawPlotAxes(c_.scene, c_.frame, x, y, nullptr, k_);
  LabelPlacer placer(c_.scene,
                     {c_.frame.plot.left + 1, 1, c_.scene.width - 1, c_.frame.plot.bottom - 1},
                     k_.halo, k_.frame);
  AvoidSeries(a, false, placer);
  if (b) AvoidSeries(*b, true, placer);
  // A label over the frame's top edge would cut it.
  placer.AvoidLine({c_.frame.plot.left, c_.frame.plot.top},
                   {c_.frame.plot.right, c_.frame.plot.top}, 3);
  if (b) DrawLegend(a, *b, placer);
  LabelSeries(a, false, placer);
  if (b) LabelSeries(*b, true, placer);
  return "";
}

void Builder::DrawSeries(const CarSeries& series, bool b) {
  const Performance& perf = *series.performance;
  const CarModel& model = perf.model;
  auto& shapes = c_.scene.shapes;
  const double dash = b ? 7 : 0;
  const double gap = b ? 4 : 0;
  std::vector<Point> resistance = ResistanceCurve(model);
  shapes.push_back(
      PolylineShape{resistance, {k_.peak, 2, dash, gap}, false, b ? "b resistance" : "resistance"});
  c_.lines.push_back({std::move(resistance), -1, b});
  for (int g = 0; g < model.GearCount(); ++g) {
    std::vector<Point> curve = GearCurve(model, g);
    if (curve.size() < 2) continue;
    shapes.push_back(PolylineShape{
        curve, {k_.casing, b ? 3.8 : 4.4, dash, gap}, false, GearTag("gear", g, b) + " casing"});
    shapes.push_back(PolylineShape{curve,
                                   {SeriesGearColour(series, g), b ? 2.0 : 2.4, dash, gap},
                                   false,
                                   GearTag("gear", g, b)});
    c_.lines.push_back({std::move(curve), g, b});
  }
  // Where a change at the limit leaves the next gear pulling less: the step down.
  for (const ShiftPoint& shift : perf.shifts) {
    const Point from = At(shift.speed, model.WheelForce(shift.from, shift.speed));
    const Point to = At(shift.speed, model.WheelForce(shift.from + 1, shift.speed));
    if (shift.atTop)
      shapes.push_back(LineShape{from,
                                 to,
                                 {k_.drop, 1.5, b ? 4.0 : 0, b ? 3.0 : 0},
                                 GearTag("shift drop", shift.from, b)});
    shapes.push_back(
        RectShape{from.x - 3, from.y - 3, 6, 6, k_.drop, GearTag("shift", shift.from, b)});
  }
  const TopSpeed& top = perf.topSpeed;
  const Point mark = At(top.speed, model.Resistance(top.speed));
  shapes.push_back(LineShape{mark,
                             {mark.x, c_.frame.plot.bottom},
                             {k_.peak, 1.5, 5, 3},
                             b ? "b top speed line" : "top speed line"});
  shapes.push_back(
      RectShape{mark.x - 4, mark.y - 4, 8, 8, k_.peak, b ? "b top speed mark" : "top speed mark"});
}

void Builder::AvoidSeries(const CarSeries& series, bool b, LabelPlacer& placer) {
  const CarModel& model = series.performance->model;
  for (const ForceLine& line : c_.lines) {
    if (line.b != b) continue;
    // A's gears the most, the resistance and B's less.
    const int weight = line.gear >= 0 && !b ? 3 : 2;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
      placer.AvoidLine(line.points[i], line.points[i + 1], weight);
    if (line.gear >= 0) {
      const std::size_t n = line.points.size();
      placer.AddTarget(kGearLabels, {line.points[n / 4], line.points[n * 3 / 4]});
    }
  }
  for (const ShiftPoint& shift : series.performance->shifts) {
    const Point from = At(shift.speed, model.WheelForce(shift.from, shift.speed));
    const Point to = At(shift.speed, model.WheelForce(shift.from + 1, shift.speed));
    placer.AvoidLine(from, to, 3);
    placer.AddTarget(kShiftLabels, {from, from});
  }
  const Point mark =
      At(series.performance->topSpeed.speed, model.Resistance(series.performance->topSpeed.speed));
  placer.AvoidLine(mark, {mark.x, c_.frame.plot.bottom}, 1);
}

void Builder::LabelSeries(const CarSeries& series, bool b, LabelPlacer& placer) {
  const Performance& perf = *series.performance;
  const PerformanceTexts& texts = *series.texts;
  const CarModel& model = perf.model;
  const std::string prefix = b ? "B " : "";
  const TopSpeed& top = perf.topSpeed;
  const Point mark = At(top.speed, model.Resistance(top.speed));
  const std::string topText = prefix + "Top speed " + texts.topSpeed.speed + " " +
                              (c_.metric ? "km/h" : "mph") + ", " + TopSpeedNote(texts.topSpeed);
  placer.Place({ChartText({}, topText, TextAlign::Right, b ? "b top speed" : "top speed", k_.peak),
                {mark, mark},
                {{{mark.x - 6, mark.y - kAbove}, TextAlign::Right},
                 {{mark.x - 6, mark.y + kBelow}, TextAlign::Right},
                 {{mark.x + 6, mark.y - kAbove}, TextAlign::Left},
                 {{mark.x - 6, mark.y - kAbove - 14}, TextAlign::Right},
                 {{mark.x - 6, mark.y + kBelow + 14}, TextAlign::Right}}});
  for (std::size_t i = 0; i < perf.shifts.size() && i < texts.shifts.size(); ++i) {
    const ShiftPoint& shift = perf.shifts[i];
    const Point p = At(shift.speed, model.WheelForce(shift.from, shift.speed));
    placer.Place({ChartText({}, prefix + texts.shifts[i].rpm + " RPM", TextAlign::Left,
                            GearTag("shift rpm", shift.from, b), k_.ink),
                  {p, p},
                  {{{p.x + 5, p.y - kAbove}, TextAlign::Left},
                   {{p.x - 5, p.y - kAbove}, TextAlign::Right},
                   {{p.x + 5, p.y + kBelow}, TextAlign::Left},
                   {{p.x - 5, p.y + kBelow}, TextAlign::Right}},
                  kShiftLabels});
  }
  if (b) return;
  // A's gears named beside their lines, where the engine pulls hardest in each.
  for (const ForceLine& line : c_.lines) {
    if (line.b || line.gear < 0) continue;
    TextShape label = ChartText({}, Ordinal(line.gear + 1), TextAlign::Centre,
                                GearTag("gear label", line.gear, false), k_.ink, 12);
    label.bold = true;
    std::vector<Candidate> places;
    for (const double t : {0.5, 0.3, 0.7, 0.15, 0.85}) {
      const Point m = line.points[static_cast<std::size_t>(t * (line.points.size() - 1))];
      places.push_back({{m.x, m.y - kAbove - 2}, TextAlign::Centre});
      places.push_back({{m.x, m.y + kBelow + 2}, TextAlign::Centre});
    }
    const std::size_t n = line.points.size();
    placer.Place(
        {std::move(label), {line.points[n / 4], line.points[n * 3 / 4]}, places, kGearLabels});
  }
  // The resistance named near where it leaves the plot or ends.
  for (const ForceLine& line : c_.lines) {
    if (line.gear != -1 || line.b || line.points.empty()) continue;
    const Point end = line.points.back();
    const Point before = line.points[line.points.size() * 3 / 4];
    placer.Place({ChartText({}, "Resistance", TextAlign::Right, "resistance label", k_.peak),
                  {before, end},
                  {{{end.x - 4, end.y + kBelow}, TextAlign::Right},
                   {{before.x - 4, before.y - kAbove}, TextAlign::Right},
                   {{before.x + 4, before.y + kBelow}, TextAlign::Left}}});
  }
}

// In the plot's upper right corner, which falling force curves leave free.
void Builder::DrawLegend(const CarSeries& a, const CarSeries& b, LabelPlacer& placer) {
  placer.Reserve(ratiokit::DrawLegend(c_.scene, c_.frame.plot, LegendCorner::TopRight,
                                      {{a.name.empty() ? "A" : a.name, {k_.ink, 2.4}},
                                       {b.name.empty() ? "B" : b.name, {k_.ink, 2.0, 7, 4}}},
                                      k_));
}

}  // namespace

double DistanceToPolyline(const std::vector<Point>& line, Point at) {
  double best = INFINITY;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point a = line[i];
    const Point b = line[i + 1];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    best = std::min(best, Hypotenuse(a.x + t * dx - at.x, a.y + t * dy - at.y));
  }
  if (line.size() == 1) best = Hypotenuse(line[0].x - at.x, line[0].y - at.y);
  return best;
}

WheelForceChart BuildWheelForceChart(const CarSeries* a, const CarSeries* b, double width,
                                     double height, const GearChartColours& colours) {
  WheelForceChart chart;
  chart.scene = BlankScene(width, height, colours);
  std::string message = kNoCarChart;
  if (Drawable(a)) message = Builder(chart, colours).Build(*a, Drawable(b));
  if (!message.empty()) {
    chart.message = message;
    chart.lines.clear();
    chart.a.reset();
    chart.b.reset();
    ShowChartMessage(chart.scene, message, colours);
  }
  return chart;
}

std::string WheelForceTooltip(const WheelForceChart& chart, Point at) {
  if (!chart.message.empty() || !chart.frame.Inside(at)) return "";
  const ForceLine* nearest = nullptr;
  double distance = kCarTooltipReach;
  for (const ForceLine& line : chart.lines) {
    // A's line first where B's lies on it.
    const double d = DistanceToPolyline(line.points, at);
    if (d < distance || (!nearest && d == distance)) {
      distance = d;
      nearest = &line;
    }
  }
  if (!nearest) return "";
  const CarModel* model = nearest->b ? &*chart.b : &*chart.a;
  const bool metric = chart.metric;
  // The whole speed nearest the pointer, and the figures at exactly that speed.
  const long double shown = std::round(static_cast<long double>(chart.frame.XValue(at.x)));
  const std::string speedText = FormatFixed(shown, 0);
  const double v = ToModelUnits(Quantity::Speed, static_cast<double>(shown), metric);
  const std::string speed = " at " + speedText + (metric ? " km/h" : " mph");
  const std::string prefix = nearest->b ? "B " : "";
  const std::string unit = " " + UnitName(Quantity::Force, metric);
  const auto force = [&](double newtons) {
    return FormatFixed(FromModelUnits(Quantity::Force, newtons, metric), 0) + unit;
  };
  if (nearest->gear < 0) return prefix + "Resistance: " + force(model->Resistance(v)) + speed;
  const int g = nearest->gear;
  if (v < model->LowestDrivingSpeed(g) || v > model->HighestSpeed(g)) return "";
  return prefix + Ordinal(g + 1) + ": " + force(model->WheelForce(g, v)) + speed + ", " +
         FormatFixed(model->Rpm(g, v), 0) + " RPM";
}

}  // namespace ratiokit
