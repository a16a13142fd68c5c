#include "chart/ratio_bar_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/bar_palette.h"
#include "chart/text_metrics.h"

namespace ratiokit {
namespace {

std::vector<const RectShape*> Bars(const Scene& scene) {
  std::vector<const RectShape*> bars;
  for (const Shape& s : scene.shapes)
    if (const auto* r = std::get_if<RectShape>(&s); r && r->tag.starts_with("bar "))
      bars.push_back(r);
  return bars;
}

std::vector<std::string> Texts(const Scene& scene, const std::string& tag) {
  std::vector<std::string> texts;
  for (const TextShape* t : SceneTexts(scene, tag)) texts.push_back(t->text);
  return texts;
}

TEST(RatioBarChart, ABarPerGearInThePalettesColoursAsHighAsItsRatio) {
  const std::vector<ChartBar> bars = {{3.462, "1st"}, {1.95, "2nd"}, {0.878, "4th"}};
  const Scene scene = BuildRatioBarChart(bars, 400, 300, false);
  EXPECT_EQ(Texts(scene, "title"), std::vector<std::string>{kRatioChartTitle});
  const std::vector<const RectShape*> drawn = Bars(scene);
  ASSERT_EQ(drawn.size(), 3u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // The colour follows the bar's place, not the gear.
    EXPECT_EQ(drawn[i]->fill, BarPaletteColour(static_cast<int>(i)));
    if (i > 0) {
      EXPECT_GT(drawn[i]->x, drawn[i - 1]->x);
    }
  }
  // Heights in proportion, all from the same floor.
  EXPECT_NEAR(drawn[0]->height / drawn[1]->height, 3.462 / 1.95, 1e-9);
  EXPECT_DOUBLE_EQ(drawn[0]->y + drawn[0]->height, drawn[2]->y + drawn[2]->height);
  EXPECT_EQ(Texts(scene, "bar label"), (std::vector<std::string>{"1st", "2nd", "4th"}));
  // The scale starts at zero and takes in the highest bar, in round steps.
  const std::vector<std::string> ticks = Texts(scene, "tick label y");
  ASSERT_GE(ticks.size(), 3u);
  EXPECT_EQ(ticks.front(), "0.0");
  EXPECT_EQ(ticks.back(), "3.5");
  for (const TextShape* t : SceneTexts(scene)) {
    const Box box = TextBounds(*t);
    EXPECT_GE(box.left, 0) << t->text;
    EXPECT_LE(box.right, 400) << t->text;
  }
}

TEST(RatioBarChart, NarrowBarsShowTheGearsNumberANegativeRatioHangsBelowZero) {
  std::vector<ChartBar> ten;
  const char* labels[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
  for (int n = 0; n < 10; ++n) ten.push_back({4.0 - n * 0.35, labels[n]});
  EXPECT_EQ(Texts(BuildRatioBarChart(ten, 700, 300, false), "bar label")[9], "10th");
  const std::vector<std::string> narrow =
      Texts(BuildRatioBarChart(ten, 200, 300, true), "bar label");
  EXPECT_EQ(narrow, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

  const std::vector<ChartBar> negative = {{-1.5, "1st"}, {2.0, "2nd"}};
  const Scene scene = BuildRatioBarChart(negative, 400, 300, false);
  const std::vector<const RectShape*> drawn = Bars(scene);
  ASSERT_EQ(drawn.size(), 2u);
  // The first hangs from the zero line the second stands on.
  EXPECT_DOUBLE_EQ(drawn[0]->y, drawn[1]->y + drawn[1]->height);
  EXPECT_LE(std::stod(Texts(scene, "tick label y").front()), -1.5);

  // No bars before Calculate: the title and the axes alone.
  const Scene empty = BuildRatioBarChart({}, 400, 300, false);
  EXPECT_TRUE(Bars(empty).empty());
  EXPECT_TRUE(Texts(empty, "tick label y").empty());
  EXPECT_EQ(Texts(empty, "title").size(), 1u);
}

}  // namespace
}  // namespace ratiokit
