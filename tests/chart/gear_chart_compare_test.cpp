// The gear chart with a second setup B: B's lines and drops dashed in the gear colours of
// the same gears, the scales taking in both, a legend naming both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart/gear_chart.h"
#include "chart/svg_writer.h"
#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

const LineShape* FindLine(const GearChart& chart, const std::string& tag) {
  for (const Shape& s : chart.scene.shapes) {
    const auto* line = std::get_if<LineShape>(&s);
    if (line && line->tag == tag) return line;
  }
  return nullptr;
}

int CountTagged(const GearChart& chart, const std::string& prefix) {
  int count = 0;
  for (const Shape& s : chart.scene.shapes) {
    std::visit([&](const auto& shape) { count += shape.tag.rfind(prefix, 0) == 0; }, s);
  }
  return count;
}

double XOf(const GearChart& c, double speed) {
  return c.plot.left + speed / c.speedTicks.end * (c.plot.right - c.plot.left);
}
double YOf(const GearChart& c, double rpm) {
  return c.plot.bottom - rpm / c.rpmTicks.end * (c.plot.bottom - c.plot.top);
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
  b.EnterField(FieldId::GearEdit1, "");
  b.CalcBtnClick();
  EXPECT_EQ(SceneToSvg(BuildGearChart(a.Tables(), 720, 425, {&b.Tables(), "A", "B"}).scene), alone);
}

}  // namespace
}  // namespace ratiokit
