#include "chart/gear_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/arithmetic_fault.h"
#include "calc/main_form_logic.h"
#include "calc/number_text.h"
#include "calc/real_math.h"
#include "chart/bar_palette.h"
#include "chart/label_placer.h"
#include "chart/plot_frame.h"

namespace ratiokit {
namespace {

constexpr double kTickSize = 11;
constexpr double kTitleSize = 12;
constexpr double kLabelSize = 11;
constexpr double kGearLabelSize = 12;
constexpr double kTickLength = 4;
constexpr double kPad = 2;  // kept free around every label
// A small plot has its data labels smaller, down to this part of their size, so that all
// of them find room.
constexpr double kSmallestLabels = 9.0 / 11;

// Labels that must not be taken for one another's: the speeds at the RPM limit, the drops
// and the gear lines.
enum LabelGroup { kLimitSpeeds, kDrops, kGearLines };

GearChart WithMessage(GearChart chart, const std::string& message, const GearChartColours& k) {
  chart.message = message;
  chart.scene.shapes.clear();
  chart.inUse.clear();
  chart.lines.clear();
  chart.scene.shapes.push_back(
      ChartText({chart.scene.width / 2, CentredBaseline(chart.scene.height / 2, kTitleSize)},
                message, TextAlign::Centre, "message", k.ink, kTitleSize));
  return chart;
}

// Where each gear of a report is the one in use, from 0 up to the fastest gear.
std::vector<GearInUse> GearsInUse(const ReportTables& t) {
  // A gear takes over at the speed where the one before it reaches the limit. Gears reaching 50,
  // 80 and 120 are in use over 0 to 50, 50 to 80 and 80 to 120; were the second to reach only 40,
  // its range would be empty and it would get no entry.
  std::vector<GearInUse> inUse;
  for (std::size_t i = 0; i < t.gears.size(); ++i) {
    const double from = i == 0 ? 0 : t.gears[i - 1].atLimit;
    const double to = t.gears[i].atLimit;
    if (to > from) inUse.push_back({t.gears[i].gear, from, to});
  }
  return inUse;
}

// A report whose RPM limit and speeds can be drawn.
bool Drawable(const ReportTables& t) {
  // The same conditions Build puts to the first report, as one yes or no. Speeds above 0 matter
  // because the drawing divides by them.
  if (t.Empty() || t.inputs.limit <= 0) return false;
  return std::all_of(t.gears.begin(), t.gears.end(), [](const GearSpeedRow& row) {
    return std::isfinite(row.atLimit) && row.atLimit > 0;
  });
}

Colour GearColourOf(const ReportTables& t, int gear) {
  // Gears count from 1, positions from 0. A negative position means there is no bar to match, and
  // the gear's own index is used: gear 3 then takes palette entry 2, yellow.
  const int bar = t.barPosition[static_cast<std::size_t>(gear - 1)];
  return BarPaletteColour(bar >= 0 ? bar : gear - 1);
}

class GearChartBuilder {
 public:
  GearChartBuilder(const ReportTables& tables, const ChartComparison& comparison, GearChart& chart,
                   const GearChartColours& colours)
      : t_(tables), c_(chart), comparison_(comparison), k_(colours) {
    // B only in A's unit, and only when it can be drawn at all.
    const ReportTables* b = comparison.b;
    // Both reports share one speed axis and nothing converts units, so a report in the other unit
    // is left out. `b_` then stays null, and the later steps test that pointer rather than the
    // comparison itself.
    if (b && Drawable(*b) && b->inputs.metric == tables.inputs.metric) b_ = b;
  }

  // Empty when the chart is drawn, otherwise the message to show instead.
  std::string Build();

 private:
  // Needs the scale and the plot box, so it may be used only after Layout. With a plot from x 100
  // to 500 and a scale ending at 200, speed 50 lands at 100 + 50 / 200 * 400 = 200.
  double X(double speed) const {
    return c_.plot.left + speed / c_.speedTicks.end * (c_.plot.right - c_.plot.left);
  }
  // RPM 0 is the bottom edge and the scale's end the top one, as scene y grows downwards.
  double Y(double rpm) const {
    return c_.plot.bottom - rpm / c_.rpmTicks.end * (c_.plot.bottom - c_.plot.top);
  }
  // For the RPM after a change up, which may lie off the scale; the line then ends at the frame
  // instead of running out of the plot.
  double YClamped(double rpm) const { return Y(std::clamp(rpm, 0.0, c_.rpmTicks.end)); }
  Colour GearColour(int gear) const { return GearColourOf(t_, gear); }

  void Layout();
  void DrawGrid();
  void DrawGears();
  void DrawB();
  void DrawLegend(LabelPlacer& placer);
  void DrawFrameAndTicks();
  // One report's lines as drawn, for the labels that name them; B's are in italics.
  struct DrawnReport {
    const ReportTables* t;
    const std::vector<GearInUse>* inUse;
    double limit;
    bool isB;
    std::string prefix;  // of the labels' tags
  };
  LabelTarget DropLine(const DrawnReport& r, const RpmDropRow& drop) const;
  LabelTarget InUseLine(const DrawnReport& r, const GearInUse& use) const;
  void PlaceDataLabels(LabelPlacer& placer);
  // What the tooltip names.
  void RecordLines();
  void PlaceLimitSpeed(LabelPlacer& placer, const DrawnReport& r, const GearSpeedRow& row);
  void PlaceDrop(LabelPlacer& placer, const DrawnReport& r, const RpmDropRow& drop);
  void PlacePeakPower(LabelPlacer& placer, bool lineShown);
  void PlaceGearLabel(LabelPlacer& placer, int gear, const LabelTarget& line);

  void Add(Shape shape) { c_.scene.shapes.push_back(std::move(shape)); }
  // Baselines of a data label set just above or below a line, clear of it by the padding.
  double Above() const { return kFontDescent * labelSize_ + kPad + 1.5; }
  double Below() const { return kFontAscent * labelSize_ + kPad + 1.5; }

  TextShape Ink(Point anchor, std::string text, double size, TextAlign align,
                std::string tag) const {
    return ChartText(anchor, std::move(text), align, std::move(tag), k_.ink, size);
  }

  const ReportTables& t_;
  GearChart& c_;
  const ChartComparison& comparison_;
  const GearChartColours& k_;
  const ReportTables* b_ = nullptr;
  std::vector<GearInUse> bInUse_;
  double limit_ = 0;
  double labelSize_ = kLabelSize;
  double gearLabelSize_ = kGearLabelSize;
  // These texts run parallel to the tick values of their axis and are looked up by the same index.
  std::vector<std::string> rpmTickTexts_;
  std::vector<std::string> speedTickTexts_;
};

std::string GearChartBuilder::Build() {
  const ReportInputs& in = t_.inputs;
  if (in.limit <= 0) return "No gear chart: the RPM limit is not above 0.";
  double top = 0;
  for (const GearSpeedRow& row : t_.gears) {
    if (!std::isfinite(row.atLimit) || row.atLimit <= 0)
      return "No gear chart: a gear's speed is not above 0.";
    top = std::max(top, row.atLimit);
  }
  limit_ = in.limit;
  double rpmTop = limit_;
  if (b_) {
    for (const GearSpeedRow& row : b_->gears) top = std::max(top, row.atLimit);
    rpmTop = std::max(rpmTop, static_cast<double>(b_->inputs.limit));
    bInUse_ = GearsInUse(*b_);
  }
  // The axis runs to the fastest gear: the top gear, unless a gear is higher than the next.
  c_.speedTicks = NiceTicks(top);
  c_.rpmTicks = NiceTicks(rpmTop);
  if (c_.speedTicks.values.empty() || c_.rpmTicks.values.empty())
    return "No gear chart: the speeds are out of range.";
  for (const double v : c_.rpmTicks.values)
    rpmTickTexts_.push_back(TickText(v, c_.rpmTicks.decimals));
  for (const double v : c_.speedTicks.values)
    speedTickTexts_.push_back(TickText(v, c_.speedTicks.decimals));

  Layout();
  if (c_.plot.right - c_.plot.left < 60 || c_.plot.bottom - c_.plot.top < 60)
    return "No gear chart: the picture is too small.";

  c_.inUse = GearsInUse(t_);
  if (b_) c_.bInputs = b_->inputs;
  // Full size from a plot of 560 by 330 up, the opening size's.
  const double scale = std::clamp(
      std::min((c_.plot.right - c_.plot.left) / 560, (c_.plot.bottom - c_.plot.top) / 330),
      kSmallestLabels, 1.0);
  labelSize_ = std::round(kLabelSize * scale * 2) / 2;
  gearLabelSize_ = std::round(kGearLabelSize * scale * 2) / 2;

  Add(RectShape{c_.plot.left, c_.plot.top, c_.plot.right - c_.plot.left,
                c_.plot.bottom - c_.plot.top, k_.plotFill, "plot"});
  DrawGrid();
  DrawGears();
  if (b_) DrawB();
  // Data labels stay inside the plot, or above it for the change-up speeds.
  LabelPlacer placer(c_.scene, {c_.plot.left + 1, 1, c_.scene.width - 1, c_.plot.bottom - 1},
                     k_.halo, k_.frame);
  DrawFrameAndTicks();
  if (b_) DrawLegend(placer);
  PlaceDataLabels(placer);
  RecordLines();
  return "";
}

void GearChartBuilder::RecordLines() {
  const Point origin{X(0), Y(0)};
  for (const GearSpeedRow& row : t_.gears)
    c_.lines.push_back({origin, {X(row.atLimit), Y(limit_)}, row.gear, false, false, {}});
  const DrawnReport a{&t_, &c_.inUse, limit_, false, ""};
  for (const RpmDropRow& drop : t_.drops) {
    const LabelTarget line = DropLine(a, drop);
    c_.lines.push_back({line.from, line.to, drop.from, false, true,
                        drop.dropText + " (to " + drop.afterText + ")"});
  }
  if (!b_) return;
  // B shows only where its gears are in use.
  const DrawnReport b{b_, &bInUse_, static_cast<double>(b_->inputs.limit), true, "b "};
  for (const GearInUse& use : bInUse_) {
    const LabelTarget line = InUseLine(b, use);
    c_.lines.push_back({line.from, line.to, use.gear, true, false, {}});
  }
  for (const RpmDropRow& drop : b_->drops) {
    const LabelTarget line = DropLine(b, drop);
    c_.lines.push_back({line.from, line.to, drop.from, true, true,
                        drop.dropText + " (to " + drop.afterText + ")"});
  }
}

void GearChartBuilder::Layout() {
  const double w = c_.scene.width;
  const double h = c_.scene.height;
  double rpmLabels = 0;
  for (const std::string& s : rpmTickTexts_)
    rpmLabels = std::max(rpmLabels, TextWidth(s, kTickSize, false));
  const double lastSpeed = TextWidth(speedTickTexts_.back(), kTickSize, false);
  const double lineHeight = (kFontAscent + kFontDescent);
  // From the left edge: a gap, the upright title's line, a gap, the widest RPM text, 5 pixels and
  // the tick mark. DrawFrameAndTicks places its texts with the same 8, 5 and tick length, so the
  // two must change together.
  const double left = 8 + lineHeight * kTitleSize + 8 + rpmLabels + 5 + kTickLength;
  // The last speed text is centred on its tick, so at the plot's right edge half of it hangs over.
  // A text 40 wide needs 20 + 6 = 26 pixels; a narrow one still leaves 16.
  const double right = std::max(16.0, lastSpeed / 2 + 6);
  // Room above the plot for the change-up speeds printed over the RPM limit.
  const double top = 8 + lineHeight * kLabelSize + 4;
  // Top to bottom: tick mark, 3 pixels, the tick texts, 6 pixels, the axis title, 8 pixels. The
  // baselines in DrawFrameAndTicks repeat these steps.
  const double bottom = kTickLength + 3 + lineHeight * kTickSize + 6 + lineHeight * kTitleSize + 8;
  c_.plot = {left, top, w - right, h - bottom};
}

void GearChartBuilder::DrawGrid() {
  const Stroke grid{k_.grid, 1};
  // The first and last ticks get no grid line: with ticks 0, 50 and 100 only 50 has one. A line at
  // 0 or at the scale's end would coincide with the frame.
  for (std::size_t i = 1; i + 1 < c_.rpmTicks.values.size(); ++i) {
    const double y = Y(c_.rpmTicks.values[i]);
    Add(LineShape{{c_.plot.left, y}, {c_.plot.right, y}, grid, "grid y"});
  }
  for (std::size_t i = 1; i + 1 < c_.speedTicks.values.size(); ++i) {
    const double x = X(c_.speedTicks.values[i]);
    Add(LineShape{{x, c_.plot.top}, {x, c_.plot.bottom}, grid, "grid x"});
  }
  const ReportInputs& in = t_.inputs;
  // A peak above the scale would be drawn outside the plot. PlaceDataLabels makes the same test,
  // so that line and label appear or stay away together.
  if (in.hasPeak && in.peak > 0 && in.peak <= c_.rpmTicks.end) {
    const double y = Y(in.peak);
    Add(LineShape{{c_.plot.left, y}, {c_.plot.right, y}, {k_.peak, 1.5, 6, 4}, "peak power"});
  }
}

void GearChartBuilder::DrawGears() {
  // In a fixed gear road speed is proportional to RPM, so a gear's line starts at the origin and
  // its speed at the limit settles the rest.
  const Point origin{X(0), Y(0)};
  // Faint first, so the parts in use lie on top of every other gear's line.
  for (const GearSpeedRow& row : t_.gears) {
    const std::string tag = "gear " + IntToText(row.gear);
    const Point end{X(row.atLimit), Y(limit_)};
    // A copy, so the lower alpha does not reach the line drawn for the part in use.
    Colour faint = GearColour(row.gear);
    faint.alpha = 0.55;
    Add(LineShape{origin, end, {k_.faintCasing, 2.6}, tag + " faint casing"});
    Add(LineShape{origin, end, {faint, 1.2}, tag + " faint"});
  }
  for (const GearInUse& use : c_.inUse) {
    const std::string tag = "gear " + IntToText(use.gear);
    const double top = t_.gears[static_cast<std::size_t>(use.gear - 1)].atLimit;
    // The RPM this gear turns at the speed where it takes over. With a limit of 6000, a top speed
    // of 80 and a start at 50 it is 6000 * (50 / 80) = 3750, a point on the gear's faint line.
    const Point from{X(use.from), Y(limit_ * (use.from / top))};
    const Point to{X(use.to), Y(limit_)};
    Add(LineShape{from, to, {k_.casing, 4.4}, tag + " casing"});
    Add(LineShape{from, to, {GearColour(use.gear), 2.4}, tag});
  }
  for (const RpmDropRow& drop : t_.drops) {
    // Speed stays the same during a change up, so the drop is a vertical line at the speed the
    // lower gear reaches at the limit.
    const double x = X(t_.gears[static_cast<std::size_t>(drop.from - 1)].atLimit);
    Add(LineShape{{x, Y(limit_)},
                  {x, YClamped(static_cast<double>(drop.after))},
                  {k_.drop, 1.5},
                  "drop " + IntToText(drop.from)});
  }
}

// Over A, so that B shows where the two coincide; each line on a dashed casing of its own.
void GearChartBuilder::DrawB() {
  // The second report's own limit, not `limit_`: its lines end at the RPM it was calculated for.
  // Only the parts in use are drawn, without faint lines.
  const double limit = b_->inputs.limit;
  // The same 7, 4 pattern as the coloured line on top, so that their dashes coincide.
  const Stroke casing{k_.casing, 3.8, 7, 4};
  for (const GearInUse& use : bInUse_) {
    const std::string tag = "b gear " + IntToText(use.gear);
    const double top = b_->gears[static_cast<std::size_t>(use.gear - 1)].atLimit;
    const Point from{X(use.from), Y(limit * (use.from / top))};
    const Point to{X(use.to), Y(limit)};
    Add(LineShape{from, to, casing, tag + " casing"});
    // The colour is looked up in the second report's bar positions; GearColour would read the
    // first one's.
    Add(LineShape{from, to, {GearColourOf(*b_, use.gear), 2.0, 7, 4}, tag});
  }
  for (const RpmDropRow& drop : b_->drops) {
    const double x = X(b_->gears[static_cast<std::size_t>(drop.from - 1)].atLimit);
    Add(LineShape{{x, Y(limit)},
                  {x, YClamped(static_cast<double>(drop.after))},
                  {k_.drop, 1.5, 4, 3},
                  "b drop " + IntToText(drop.from)});
  }
}

// In the plot's lower right corner, which the lines rising from the origin leave free.
void GearChartBuilder::DrawLegend(LabelPlacer& placer) {
  const std::string texts[2] = {"A: " + comparison_.nameA, "B: " + comparison_.nameB};
  constexpr double kSample = 28;
  const double lineHeight = (kFontAscent + kFontDescent) * kLabelSize + 4;
  double textWidth = 0;
  for (const std::string& text : texts)
    textWidth = std::max(textWidth, TextWidth(text, kLabelSize, false));
  const double width = 6 + kSample + 6 + textWidth + 6;
  const double height = 4 + 2 * lineHeight;
  const double right = c_.plot.right - 6;
  const double bottom = c_.plot.bottom - 6;
  const Box box{std::max(c_.plot.left + 6, right - width), bottom - height, right, bottom};
  Add(RectShape{box.left, box.top, box.right - box.left, box.bottom - box.top, k_.halo, "legend"});
  const Stroke strokes[2] = {{k_.ink, 2.4}, {k_.ink, 2.0, 7, 4}};
  for (int i = 0; i < 2; ++i) {
    const double middle = box.top + 2 + lineHeight * (i + 0.5);
    Add(LineShape{{box.left + 6, middle}, {box.left + 6 + kSample, middle}, strokes[i], "legend"});
    TextShape text = Ink({box.left + 6 + kSample + 6, CentredBaseline(middle, kLabelSize)},
                         texts[i], kLabelSize, TextAlign::Left, "legend");
    // As B's labels are.
    text.italic = i == 1;
    Add(std::move(text));
  }
  placer.Reserve(box);
}

void GearChartBuilder::DrawFrameAndTicks() {
  const Box& p = c_.plot;
  Add(PolylineShape{{{p.left, p.top}, {p.right, p.top}, {p.right, p.bottom}, {p.left, p.bottom}},
                    {k_.frame, 1},
                    true,
                    "frame"});
  const Stroke tick{k_.frame, 1};
  // Tick labels may leave the plot; every other one goes when they would touch.
  LabelPlacer axis(c_.scene, {0, 0, c_.scene.width, c_.scene.height}, k_.halo, k_.frame);
  const auto tickLabel = [&](const std::string& text, TextAlign align, const char* tag, Point at) {
    LabelRequest label{Ink({}, text, kTickSize, align, tag), {at, at}, {{at, align}}};
    label.halo = false;
    label.mayMove = false;
    axis.Place(std::move(label));
  };
  for (std::size_t i = 0; i < c_.rpmTicks.values.size(); ++i) {
    const double y = Y(c_.rpmTicks.values[i]);
    Add(LineShape{{p.left - kTickLength, y}, {p.left, y}, tick, "tick y"});
    tickLabel(rpmTickTexts_[i], TextAlign::Right, "tick y",
              {p.left - kTickLength - 5, CentredBaseline(y, kTickSize)});
  }
  for (std::size_t i = 0; i < c_.speedTicks.values.size(); ++i) {
    const double x = X(c_.speedTicks.values[i]);
    Add(LineShape{{x, p.bottom}, {x, p.bottom + kTickLength}, tick, "tick x"});
    tickLabel(speedTickTexts_[i], TextAlign::Centre, "tick x",
              {x, p.bottom + kTickLength + 3 + kFontAscent * kTickSize});
  }
  const double lineHeight = kFontAscent + kFontDescent;
  Add(Ink({(p.left + p.right) / 2,
           p.bottom + kTickLength + 3 + lineHeight * kTickSize + 6 + kFontAscent * kTitleSize},
          t_.inputs.metric ? "Road speed (km/h)" : "Road speed (mph)", kTitleSize,
          TextAlign::Centre, "title x"));
  TextShape yTitle = Ink({8 + kFontAscent * kTitleSize, (p.top + p.bottom) / 2},
                         "Engine speed (RPM)", kTitleSize, TextAlign::Centre, "title y");
  yTitle.vertical = true;
  Add(yTitle);
}

// The label of the speed at the RPM limit over a gear line's end, as the gear speed table
// prints it.
void GearChartBuilder::PlaceLimitSpeed(LabelPlacer& placer, const DrawnReport& r,
                                       const GearSpeedRow& row) {
  const Point end{X(row.atLimit), Y(r.limit)};
  TextShape text = Ink({}, row.atLimitText, labelSize_, TextAlign::Centre,
                       r.prefix + "limit speed " + IntToText(row.gear));
  text.italic = r.isB;
  placer.Place({std::move(text),
                {end, end},
                {{{end.x, end.y - Above()}, TextAlign::Centre},
                 {{end.x, c_.plot.top - Above()}, TextAlign::Centre},
                 {{end.x + 3, end.y - Above()}, TextAlign::Left},
                 {{end.x - 3, end.y - Above()}, TextAlign::Right}},
                kLimitSpeeds});
}

// "-2839 (to 3661)" beside the drop, as the drop table writes the change up.
void GearChartBuilder::PlaceDrop(LabelPlacer& placer, const DrawnReport& r,
                                 const RpmDropRow& drop) {
  const LabelTarget line = DropLine(r, drop);
  const double x = line.from.x;
  const double top = line.from.y;
  const double low = line.to.y;
  TextShape text = Ink({}, drop.dropText + " (to " + drop.afterText + ")", labelSize_,
                       TextAlign::Left, r.prefix + "drop label " + IntToText(drop.from));
  text.italic = r.isB;
  placer.Place({std::move(text),
                line,
                {{{x + 4, top + Below()}, TextAlign::Left},
                 {{x + 4, low + Below()}, TextAlign::Left},
                 {{x - 4, low + Below()}, TextAlign::Right},
                 {{x - 4, top + Below()}, TextAlign::Right},
                 {{x - 4, low - Above()}, TextAlign::Right}},
                kDrops});
}

LabelTarget GearChartBuilder::DropLine(const DrawnReport& r, const RpmDropRow& drop) const {
  const double x = X(r.t->gears[static_cast<std::size_t>(drop.from - 1)].atLimit);
  return {{x, Y(r.limit)}, {x, YClamped(static_cast<double>(drop.after))}};
}

LabelTarget GearChartBuilder::InUseLine(const DrawnReport& r, const GearInUse& use) const {
  const double top = r.t->gears[static_cast<std::size_t>(use.gear - 1)].atLimit;
  return {{X(use.from), Y(r.limit * (use.from / top))}, {X(use.to), Y(r.limit)}};
}

void GearChartBuilder::PlaceDataLabels(LabelPlacer& placer) {
  const Point origin{X(0), Y(0)};
  std::vector<DrawnReport> reports{{&t_, &c_.inUse, limit_, false, ""}};
  if (b_) reports.push_back({b_, &bInUse_, static_cast<double>(b_->inputs.limit), true, "b "});
  // A faint line is the least harm to cross, a line in use or a drop the most; B's lines
  // lie beside A's and weigh a little less.
  for (const DrawnReport& r : reports) {
    const int weight = r.isB ? 2 : 3;
    if (!r.isB) {
      for (const GearSpeedRow& row : r.t->gears)
        placer.AvoidLine(origin, {X(row.atLimit), Y(r.limit)}, 1);
    }
    for (const GearInUse& use : *r.inUse) {
      const LabelTarget line = InUseLine(r, use);
      placer.AvoidLine(line.from, line.to, weight);
    }
    for (const RpmDropRow& drop : r.t->drops) {
      const LabelTarget line = DropLine(r, drop);
      placer.AvoidLine(line.from, line.to, weight);
      placer.AddTarget(kDrops, line);
    }
    for (const GearSpeedRow& row : r.t->gears) {
      const Point end{X(row.atLimit), Y(r.limit)};
      placer.AddTarget(kLimitSpeeds, {end, end});
    }
  }
  // Each gear's name goes beside its line in use, or its whole line when it never is.
  std::vector<LabelTarget> gearLines;
  for (const GearSpeedRow& row : t_.gears) {
    LabelTarget line{origin, {X(row.atLimit), Y(limit_)}};
    for (const GearInUse& use : c_.inUse)
      if (use.gear == row.gear) line = InUseLine(reports.front(), use);
    placer.AddTarget(kGearLines, line);
    gearLines.push_back(line);
  }
  const ReportInputs& in = t_.inputs;
  const bool peakShown = in.hasPeak && in.peak > 0 && in.peak <= c_.rpmTicks.end;
  if (peakShown) placer.AvoidLine({c_.plot.left, Y(in.peak)}, {c_.plot.right, Y(in.peak)}, 2);
  // A label over the frame's top edge would cut it.
  placer.AvoidLine({c_.plot.left, c_.plot.top}, {c_.plot.right, c_.plot.top}, 3);

  // The most tied to their places first: the speeds at the limit, the gears' names, then
  // the drops, A's before B's, and the peak power. A label of B that says what A's says at
  // the very point of A's (within half a pixel: B's line is drawn on A's) is A's; anywhere
  // else, however near, it is another point of the chart and keeps its own label.
  const auto sameAsA = [&](const std::string& text, Point at, const std::string& aText, Point aAt) {
    return text == aText && std::abs(at.x - aAt.x) < 0.5 && std::abs(at.y - aAt.y) < 0.5;
  };
  for (const DrawnReport& r : reports) {
    for (const GearSpeedRow& row : r.t->gears) {
      const auto i = static_cast<std::size_t>(row.gear - 1);
      if (r.isB && i < t_.gears.size() &&
          sameAsA(row.atLimitText, {X(row.atLimit), Y(r.limit)}, t_.gears[i].atLimitText,
                  {X(t_.gears[i].atLimit), Y(limit_)}))
        continue;
      PlaceLimitSpeed(placer, r, row);
    }
  }
  for (std::size_t i = 0; i < t_.gears.size(); ++i)
    PlaceGearLabel(placer, t_.gears[i].gear, gearLines[i]);
  for (const DrawnReport& r : reports) {
    for (const RpmDropRow& drop : r.t->drops) {
      const auto i = static_cast<std::size_t>(drop.from - 1);
      if (r.isB && i < t_.drops.size()) {
        const RpmDropRow& a = t_.drops[i];
        if (sameAsA(drop.dropText + drop.afterText, DropLine(r, drop).to, a.dropText + a.afterText,
                    DropLine(reports.front(), a).to))
          continue;
      }
      PlaceDrop(placer, r, drop);
    }
  }
  if (in.hasPeak && in.peak > 0) PlacePeakPower(placer, peakShown);
}

void GearChartBuilder::PlacePeakPower(LabelPlacer& placer, bool lineShown) {
  const ReportInputs& in = t_.inputs;
  // Above the limit the engine never reaches it: the label says so, and stands at the top
  // of the plot when the line lies above the scale.
  const std::string text =
      "Peak power " + in.peakText + " RPM" + (in.peak > in.limit ? ", above the RPM limit" : "");
  const double l = c_.plot.left + 4;
  const double r = c_.plot.right - 4;
  std::vector<Candidate> candidates;
  LabelTarget target{{c_.plot.left, c_.plot.top}, {c_.plot.right, c_.plot.top}};
  if (lineShown) {
    const double y = Y(in.peak);
    target = {{c_.plot.left, y}, {c_.plot.right, y}};
    for (const double baseline : {y - Above(), y + Below()}) {
      candidates.push_back({{r, baseline}, TextAlign::Right});
      candidates.push_back({{l, baseline}, TextAlign::Left});
      for (const double f : {0.5, 0.25, 0.75})
        candidates.push_back({{l + f * (r - l), baseline}, TextAlign::Centre});
    }
  } else {
    const double baseline = c_.plot.top + Below();
    candidates = {{{r, baseline}, TextAlign::Right},
                  {{l, baseline}, TextAlign::Left},
                  {{(l + r) / 2, baseline}, TextAlign::Centre}};
  }
  placer.Place({ChartText({}, text, TextAlign::Right, "peak power", k_.peak, labelSize_), target,
                candidates});
}

// Beside the part of the line where the gear is in use, or anywhere along it when it never is.
void GearChartBuilder::PlaceGearLabel(LabelPlacer& placer, int gear, const LabelTarget& line) {
  const std::string text = GearOrdinal(gear);
  const double halfWidth = TextWidth(text, gearLabelSize_, true) / 2;
  const double halfHeight = (kFontAscent + kFontDescent) * gearLabelSize_ / 2;
  std::vector<Candidate> candidates;
  const Point a = line.from;
  const Point b = line.to;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = Hypotenuse(dx, dy);
  if (length > 1) {
    // The unit normals on the upper left and the lower right of a rising line.
    const double nx = dy / length;
    const double ny = -dx / length;
    const double offset = std::abs(nx) * halfWidth + std::abs(ny) * halfHeight + 3;
    for (const double t : {0.5, 0.35, 0.65, 0.2, 0.8}) {
      const Point m{a.x + t * dx, a.y + t * dy};
      for (const double side : {1.0, -1.0}) {
        candidates.push_back(
            {{m.x + side * nx * offset, CentredBaseline(m.y + side * ny * offset, gearLabelSize_)},
             TextAlign::Centre});
      }
    }
  }
  TextShape label =
      Ink({}, text, gearLabelSize_, TextAlign::Centre, "gear label " + IntToText(gear));
  label.bold = true;
  placer.Place({std::move(label), line, std::move(candidates), kGearLines});
}
}  // namespace

GearChart BuildGearChart(const ReportTables& tables, double width, double height,
                         const ChartComparison& comparison, const GearChartColours& colours) {
  GearChart chart;
  chart.scene.background = colours.background;
  // Only saves reallocations; the list may grow past it.
  chart.scene.shapes.reserve(192);
  // NaN and infinity become 1, which Build then turns down as too small, so no such value gets
  // into the layout.
  chart.scene.width = std::isfinite(width) ? std::max(width, 1.0) : 1;
  chart.scene.height = std::isfinite(height) ? std::max(height, 1.0) : 1;
  if (tables.Empty()) return WithMessage(std::move(chart), kGearChartPlaceholder, colours);
  // A copy, because the tooltip calculates from it later, when the tables may hold another report.
  chart.inputs = tables.inputs;
  GearChartBuilder builder(tables, comparison, chart, colours);
  const std::string message = builder.Build();
  if (!message.empty()) return WithMessage(std::move(chart), message, colours);
  return chart;
}

GearChart BuildGearChart(const MainFormLogic& form, double width, double height,
                         const GearChartColours& colours) {
  return BuildGearChart(form.Tables(), width, height, {}, colours);
}

std::string GearChartTooltip(const GearChart& chart, Point at) {
  const Box& p = chart.plot;
  if (!chart.message.empty() || at.x < p.left || at.x > p.right || at.y < p.top || at.y > p.bottom)
    return "";
  const ChartLine* nearest = nullptr;
  double reach = kTooltipReach;
  for (const ChartLine& line : chart.lines) {
    const double d = Distance({at.x, at.y, at.x, at.y}, {line.from, line.to});
    // A tie goes to the line drawn later, which lies on top.
    if (d <= reach) {
      nearest = &line;
      reach = d;
    }
  }
  if (!nearest) return "";
  const std::string who = nearest->b ? "B " : "";
  if (nearest->drop)
    return who + IntToText(nearest->gear) + " -> " + IntToText(nearest->gear + 1) + ": " +
           nearest->dropText;
  // The road speed of the point on the line nearest the pointer, as the tooltip shows it,
  // then the RPM at exactly that speed.
  const double x = NearestOnSegment(at, nearest->from, nearest->to).x;
  const double speed = (x - p.left) / (p.right - p.left) * chart.speedTicks.end;
  const std::string speedText = FormatFixed(speed, chart.speedTicks.decimals);
  const std::optional<Extended> shown = ParseDecimal(speedText);
  if (!shown) return "";
  try {
    const ReportInputs& in = nearest->b ? chart.bInputs : chart.inputs;
    const std::int64_t rpm = LadderRpm(in, nearest->gear, *shown);
    return who + GearOrdinal(nearest->gear) + ": " + speedText +
           (chart.inputs.metric ? " km/h" : " mph") + " at " + IntToText(rpm) + " RPM";
  } catch (const UncheckedError&) {
    return "";
  }
}

}  // namespace ratiokit
