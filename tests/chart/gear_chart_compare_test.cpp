// The gear chart with a second setup B: B's lines and drops dashed in the gear colours of
// the same gears, the scales taking in both, a legend naming both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/gear_chart.h"
#include "chart/svg_writer.h"
#include "tests/chart/chart_probe.h"
#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

using testing::FindLine;
using testing::XOf;
using testing::YOf;

// Two points of the scene that draw as one.
bool SamePoint(Point p, Point q) { return std::abs(p.x - q.x) < 0.5 && std::abs(p.y - q.y) < 0.5; }

int CountTagged(const GearChart& chart, const std::string& prefix) {
  int count = 0;
  for (const Shape& s : chart.scene.shapes) {
    std::visit([&](const auto& shape) { count += shape.tag.rfind(prefix, 0) == 0; }, s);
  }
  return count;
}

class GearChartCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TypeTest1(a);
    a.CalcBtnClick();
    // The same box on a shorter final drive and a higher limit: faster in every gear.
    testing::TypeTest1(b);
    b.EnterField(FieldId::FinalEdit, "3.1");
    b.EnterField(FieldId::RevEdit, "7600");
    b.CalcBtnClick();
    ASSERT_FALSE(a.Tables().Empty());
    ASSERT_FALSE(b.Tables().Empty());
  }
  GearChart Chart(double width = 720, double height = 425) {
    return BuildGearChart(a.Tables(), width, height, {&b.Tables(), "Road", "Track day"});
  }
  NullFormView view;
  MainFormLogic a{view};
  MainFormLogic b{view};
};

TEST_F(GearChartCompareTest, DrawsBsGearsAndDropsDashedInTheSameColours) {
  const GearChart chart = Chart();
  ASSERT_EQ(chart.message, "");
  const ReportTables& t = b.Tables();
  const double limit = t.inputs.limit;
  for (std::size_t i = 0; i < t.gears.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string n = std::to_string(i + 1);
    const LineShape* line = FindLine(chart, "b gear " + n);
    const LineShape* own = FindLine(chart, "gear " + n);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_GT(line->stroke.dash, 0);
    EXPECT_EQ(own->stroke.dash, 0);
    EXPECT_EQ(line->stroke.colour, own->stroke.colour);
    // From where the change into the gear lands to its own change-up speed at B's limit.
    const double from = i == 0 ? 0 : t.gears[i - 1].atLimit;
    EXPECT_DOUBLE_EQ(line->from.x, XOf(chart, from));
    EXPECT_DOUBLE_EQ(line->from.y, YOf(chart, limit * (from / t.gears[i].atLimit)));
    EXPECT_DOUBLE_EQ(line->to.x, XOf(chart, t.gears[i].atLimit));
    EXPECT_DOUBLE_EQ(line->to.y, YOf(chart, limit));
  }
  for (const RpmDropRow& drop : t.drops) {
    const LineShape* line = FindLine(chart, "b drop " + std::to_string(drop.from));
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->stroke.dash, 0);
    EXPECT_DOUBLE_EQ(line->to.y, YOf(chart, static_cast<double>(drop.after)));
  }
  EXPECT_EQ(FindLine(chart, "b gear 6"), nullptr);
}

TEST_F(GearChartCompareTest, ScalesTakeInBothAndTheLegendNamesThem) {
  const GearChart chart = Chart();
  EXPECT_GE(chart.speedTicks.end, b.Tables().gears.back().atLimit);
  EXPECT_GT(b.Tables().gears.back().atLimit, a.Tables().gears.back().atLimit);
  EXPECT_GE(chart.rpmTicks.end, 7600);
  std::vector<std::string> legend;
  for (const TextShape* text : SceneTexts(chart.scene, "legend")) legend.push_back(text->text);
  EXPECT_EQ(legend, (std::vector<std::string>{"A: Road", "B: Track day"}));
  // The legend keeps clear of every other text, at the opening size and the smallest.
  for (const double width : {720.0, 400.0}) {
    const GearChart c = Chart(width, width == 720 ? 425 : 250);
    const std::vector<const TextShape*> texts = SceneTexts(c.scene);
    for (const TextShape* l : SceneTexts(c.scene, "legend")) {
      const Box box = TextBounds(*l);
      EXPECT_TRUE(c.plot.Contains(box)) << width;
      for (const TextShape* other : texts) {
        if (other->tag == "legend") continue;
        EXPECT_FALSE(box.Intersects(TextBounds(*other))) << other->text;
      }
    }
  }
  const std::string svg = SceneToSvg(chart.scene);
  EXPECT_NE(svg.find("B: Track day"), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
}

TEST_F(GearChartCompareTest, WithoutAComparableBTheChartIsAsEver) {
  const std::string alone = SceneToSvg(BuildGearChart(a.Tables(), 720, 425).scene);
  EXPECT_EQ(SceneToSvg(BuildGearChart(a.Tables(), 720, 425, {nullptr, "A", "B"}).scene), alone);
  EXPECT_EQ(CountTagged(BuildGearChart(a.Tables(), 720, 425), "b "), 0);
  EXPECT_EQ(CountTagged(BuildGearChart(a.Tables(), 720, 425), "legend"), 0);
  // B in the other unit is not drawn on A's scale.
  b.PickUnitItem(kImperialItem);
  b.CalcBtnClick();
  EXPECT_EQ(SceneToSvg(BuildGearChart(a.Tables(), 720, 425, {&b.Tables(), "A", "B"}).scene), alone);
  // Nor is a B without a complete report.
  b.PickUnitItem(kMetricItem);
  b.EnterField(FieldId::TSWidthEdit, "");
  b.EnterField(FieldId::TDiamEdit, "100000000000000000000");
  EXPECT_THROW(b.CalcBtnClick(), UncheckedError);
  ASSERT_TRUE(b.Tables().Empty());
  EXPECT_EQ(SceneToSvg(BuildGearChart(a.Tables(), 720, 425, {&b.Tables(), "A", "B"}).scene), alone);
}

// B's labels say B's numbers in italics beside B's lines, A's in upright type beside A's;
// every label is there, none overlaps another, and each one without a leader stands nearer
// its own line than any other of its kind, at the opening size and down to the smallest.
TEST_F(GearChartCompareTest, EveryLabelOfBothStandsApartBesideItsOwnLine) {
  const struct {
    const char* name;
    std::vector<std::pair<FieldId, const char*>> b;
  } cases[] = {
      {"shorter final drive, higher limit", {}},
      {"a longer final drive alone", {{FieldId::FinalEdit, "4.1"}, {FieldId::RevEdit, "6500"}}},
      {"another box", {{GearEditId(2), "2.2"}, {GearEditId(3), "1.5"}, {GearEditId(5), "0.8"}}},
      {"a sixth gear", {{GearEditId(6), "0.7"}}},
  };
  for (const auto& c : cases) {
    for (const auto& e : c.b) b.EnterField(e.first, e.second);
    b.CalcBtnClick();
    ASSERT_FALSE(b.Tables().Empty());
    // Down to the chart window's smallest chart.
    for (const auto& [w, h] : {std::pair{720.0, 425.0},
                               {800.0, 500.0},
                               {500.0, 300.0},
                               {400.0, 275.0},
                               {double{kSmallestChartWidth}, double{kSmallestChartHeight}}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
      const GearChart chart = Chart(w, h);
      ASSERT_EQ(chart.message, "");
      const std::vector<const TextShape*> texts = SceneTexts(chart.scene);
      for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(TextBounds(*texts[i]).Intersects(TextBounds(*texts[j])))
              << texts[i]->text << " / " << texts[j]->text;
      std::vector<const LineShape*> drops = testing::Numbered(chart, "drop ");
      for (const LineShape* line : testing::Numbered(chart, "b drop ")) drops.push_back(line);
      for (const auto* side : {&a, &b}) {
        const bool isB = side == &b;
        const std::string prefix = isB ? "b " : "";
        for (const RpmDropRow& drop : side->Tables().drops) {
          const std::string n = std::to_string(drop.from);
          const auto label = SceneTexts(chart.scene, prefix + "drop label " + n);
          const LineShape* own = FindLine(chart, prefix + "drop " + n);
          ASSERT_NE(own, nullptr);
          // B's label gives way to A's only where B's drop is drawn on A's and says the same.
          if (isB && label.empty()) {
            const RpmDropRow& aDrop = a.Tables().drops[static_cast<std::size_t>(drop.from - 1)];
            const LineShape* aLine = FindLine(chart, "drop " + n);
            ASSERT_NE(aLine, nullptr) << "B's drop " << n << " has no label of its own";
            EXPECT_TRUE(SamePoint(own->from, aLine->from) && SamePoint(own->to, aLine->to))
                << "B's drop " << n << " has no label, and A's drop is elsewhere";
            EXPECT_EQ(aDrop.dropText + aDrop.afterText, drop.dropText + drop.afterText);
            continue;
          }
          ASSERT_EQ(label.size(), 1u) << prefix << "drop " << n;
          EXPECT_EQ(label[0]->text, drop.dropText + " (to " + drop.afterText + ")");
          EXPECT_EQ(label[0]->italic, isB);
          if (testing::HasLeader(chart, label[0]->tag)) continue;
          EXPECT_TRUE(testing::NamesItsOwnLine(*label[0], *own, drops)) << label[0]->text;
        }
        for (const GearSpeedRow& row : side->Tables().gears) {
          const auto label =
              SceneTexts(chart.scene, prefix + "limit speed " + std::to_string(row.gear));
          if (isB && label.empty()) {
            // Only as A's, at the very point of A's.
            const auto i = static_cast<std::size_t>(row.gear - 1);
            ASSERT_LT(i, a.Tables().gears.size()) << "B's gear " << row.gear << " has no speed";
            const GearSpeedRow& aRow = a.Tables().gears[i];
            EXPECT_EQ(aRow.atLimitText, row.atLimitText);
            EXPECT_TRUE(SamePoint({XOf(chart, aRow.atLimit), YOf(chart, a.Tables().inputs.limit)},
                                  {XOf(chart, row.atLimit), YOf(chart, b.Tables().inputs.limit)}))
                << "B's speed in gear " << row.gear << " has no label, and A's is elsewhere";
            continue;
          }
          ASSERT_EQ(label.size(), 1u);
          EXPECT_EQ(label[0]->text, row.atLimitText);
          EXPECT_EQ(label[0]->italic, isB);
        }
      }
    }
  }
}

TEST_F(GearChartCompareTest, TooltipNamesBsLinesAsB) {
  const GearChart chart = Chart(720, 425);
  const ReportTables& t = b.Tables();
  const double speed = 160;  // B's 3rd is in use from 138 to 193 km/h
  ASSERT_LT(t.gears[1].atLimit, speed);
  ASSERT_GT(t.gears[2].atLimit, speed);
  const double rpm = static_cast<double>(LadderRpm(t.inputs, 3, speed));
  EXPECT_EQ(GearChartTooltip(chart, {XOf(chart, speed), YOf(chart, rpm)}),
            "B 3rd: 160 km/h at " + std::to_string(LadderRpm(t.inputs, 3, speed)) + " RPM");
  const LineShape* drop = FindLine(chart, "b drop 1");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(GearChartTooltip(chart, {drop->from.x + 1, (drop->from.y + drop->to.y) / 2}),
            "B 1 -> 2: " + t.drops[0].dropText + " (to " + t.drops[0].afterText + ")");
}

}  // namespace
}  // namespace ratiokit
