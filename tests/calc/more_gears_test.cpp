// Gearboxes past six speeds, the low range and tooth pairs: the report's numbers against an
// independent working of the published ratios, the gear rows of the form, the crawl ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_text.h"
#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

using testing::RecordingView;

// A box as its maker publishes it, on a car with the tyre `width`/`aspect` R `rim`.
struct PublishedBox {
  const char* name;
  std::vector<double> ratios;
  double finalDrive;
  int limit;
  int width, aspect, rim;
};

const PublishedBox kBoxes[] = {
    {"8-speed automatic",
     {4.714, 3.143, 2.106, 1.667, 1.285, 1.000, 0.839, 0.667},
     3.150,
     6500,
     245,
     45,
     18},
    {"10-speed automatic",
     {4.696, 2.985, 2.146, 1.769, 1.520, 1.275, 1.000, 0.854, 0.689, 0.636},
     3.310,
     6000,
     275,
     55,
     20},
};

std::string Decimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The same quantities worked out plainly in double precision from the published figures:
// overall ratio, tyre circumference, then speeds and RPMs.
struct Independent {
  explicit Independent(const PublishedBox& published) : box(published) {
    const double diameter = box.aspect / 100.0 * box.width * 2 + box.rim * 25.4;
    circumferenceKm = 3.14159265358979323846 * diameter / 1e6;
  }
  double Overall(int n) const {
    return box.ratios[static_cast<std::size_t>(n - 1)] * box.finalDrive;
  }
  double SpeedAtLimit(int n) const { return box.limit * 60.0 / Overall(n) * circumferenceKm; }
  double RpmAt(int n, double kmh) const { return kmh / 60.0 / circumferenceKm * Overall(n); }
  const PublishedBox& box;
  double circumferenceKm;
};

// Rounding is compared as a tolerance: the report's own rules decide exact halves, which
// these plain sums cannot tell from a hair either side.
void ExpectRounded(const std::string& text, double value, int decimals, const std::string& what) {
  const double step = std::pow(10.0, -decimals);
  EXPECT_NEAR(std::stod(text), value, step / 2 + 1e-9) << what;
}

class PublishedBoxes : public ::testing::TestWithParam<PublishedBox> {};

TEST_P(PublishedBoxes, EveryGearAgreesWithAnIndependentWorking) {
  const PublishedBox& box = GetParam();
  const Independent plain(box);
  RecordingView view;
  MainFormLogic form(view);
  form.EnterField(FieldId::FinalEdit, Decimals(box.finalDrive, 3));
  form.EnterField(FieldId::RevEdit, std::to_string(box.limit));
  form.EnterTyreNotation(std::to_string(box.width) + "/" + std::to_string(box.aspect) + "R" +
                         std::to_string(box.rim));
  const int gears = static_cast<int>(box.ratios.size());
  for (int n = 1; n <= gears; ++n)
    form.EnterField(GearEditId(n), Decimals(box.ratios[static_cast<std::size_t>(n - 1)], 3));
  ASSERT_EQ(form.GearFieldCount(), gears);
  form.CalcBtnClick();
  ASSERT_TRUE(view.warnings.empty());
  ASSERT_EQ(form.GearCount(), gears);
  const ReportTables& t = form.Tables();

  ASSERT_EQ(t.gears.size(), box.ratios.size());
  for (int n = 1; n <= gears; ++n) {
    const GearSpeedRow& row = t.gears[static_cast<std::size_t>(n - 1)];
    const std::string gear = "gear " + std::to_string(n);
    ExpectRounded(row.per1000Text, plain.SpeedAtLimit(n) / (box.limit / 1000.0), 2, gear);
    ExpectRounded(row.atLimitText, plain.SpeedAtLimit(n), 0, gear);
    ExpectRounded(form.CRatio(n).Text(), plain.Overall(n), 3, gear);
  }

  // The ladder: every 10 km/h until the top gear passes the limit, a cell blank from the
  // speed at which its gear reaches the limit.
  const double topSpeed = plain.SpeedAtLimit(gears);
  ASSERT_EQ(t.ladder.size(), static_cast<std::size_t>(std::floor(topSpeed / 10)));
  for (const LadderRow& row : t.ladder) {
    for (int n = 1; n <= gears; ++n) {
      const double rpm = plain.RpmAt(n, static_cast<double>(row.speed));
      const std::string& cell = row.rpmTexts[static_cast<std::size_t>(n - 1)];
      const std::string where = std::to_string(row.speed) + " km/h, gear " + std::to_string(n);
      if (rpm < box.limit - 1) {
        ExpectRounded(cell, rpm, 0, where);
      } else if (rpm > box.limit + 1) {
        EXPECT_EQ(cell, "") << where;
      }
    }
  }

  // Each change up at the limit lands where the next gear turns at that road speed.
  ASSERT_EQ(t.drops.size(), box.ratios.size() - 1);
  for (int n = 1; n < gears; ++n) {
    const RpmDropRow& row = t.drops[static_cast<std::size_t>(n - 1)];
    const double after = plain.RpmAt(n + 1, plain.SpeedAtLimit(n));
    const std::string change = std::to_string(n) + " -> " + std::to_string(n + 1);
    ExpectRounded(row.afterText, after, 0, change);
    ExpectRounded(row.dropText, after - box.limit, 0, change);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, PublishedBoxes, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<PublishedBox>& box) {
                           return std::to_string(box.param.ratios.size()) + "Speed";
                         });

// Ten gears: the road-speed table and the drop table widen by their own column rules.
TEST(MoreGears, TablesWidenInTheirColumnRules) {
  RecordingView view;
  MainFormLogic form(view);
  testing::TypeTest1(form);
  const char* more[] = {"0.780", "0.700", "0.640", "0.590", "0.550"};
  for (int n = 6; n <= 10; ++n) form.EnterField(GearEditId(n), more[n - 6]);
  form.CalcBtnClick();
  ASSERT_EQ(form.GearCount(), 10);
  const std::vector<std::string>& lines = form.ResultLines();
  const std::size_t ladder = 2 + 10 + 1;
  // w = 10 x 9 + 4 = 94; blanks = round(94 / 2) - 11 = 36.
  EXPECT_EQ(lines[ladder], "Km/h" + std::string(36, ' ') + "RPM (in Gears)");
  EXPECT_EQ(lines[ladder + 1], std::string(94, '-'));
  // Each gear's number ends in its column, "10" as "9" does.
  EXPECT_EQ(lines[ladder + 2],
            "           1        2        3        4        5        6        7        8        9"
            "       10        ");
  EXPECT_EQ(lines[ladder + 3], std::string(94, '-'));
  // Every row of the ladder is 94 wide, the 10th gear's cell in columns 90 to 94.
  const std::size_t rows = form.Tables().ladder.size();
  for (std::size_t r = 0; r < rows; ++r) EXPECT_EQ(lines[ladder + 4 + r].size(), 94u);
  EXPECT_EQ(lines[ladder + 4].substr(89, 5), RightAlign(form.Tables().ladder[0].rpmTexts[9], 5));
  // The drop table's last change: its label one character wider, its figures in their
  // columns all the same.
  const std::string& last = lines.back();
  const std::string& before = lines[lines.size() - 2];
  EXPECT_EQ(last.rfind("  9 -> 10           -", 0), 0u) << last;
  EXPECT_EQ(last.size(), before.size()) << before << "\n" << last;
  EXPECT_EQ(last.find(" (to "), before.find(" (to ")) << before << "\n" << last;
  EXPECT_EQ(form.Tables().drops.size(), 9u);
}

TEST(MoreGears, TheFormsGearRows) {
  struct Step {
    const char* what;
    std::function<void(MainFormLogic&)> act;
    int rows;
  };
  RecordingView view;
  MainFormLogic form(view);
  const Step steps[] = {
      {"a new form", [](MainFormLogic&) {}, 6},
      {"asked for eight", [](MainFormLogic& f) { f.SetGearFieldCount(8); }, 8},
      {"asked for eleven", [](MainFormLogic& f) { f.SetGearFieldCount(11); }, 10},
      {"asked for three", [](MainFormLogic& f) { f.SetGearFieldCount(3); }, 6},
      {"a 9th gear entered", [](MainFormLogic& f) { f.EnterField(FieldId::GearEdit9, "0.7"); }, 9},
      {"asked for seven: no ratio is hidden", [](MainFormLogic& f) { f.SetGearFieldCount(7); }, 9},
      {"the 9th emptied, asked for seven",
       [](MainFormLogic& f) {
         f.EnterField(FieldId::GearEdit9, "");
         f.SetGearFieldCount(7);
       },
       7},
      {"an empty 10th entered", [](MainFormLogic& f) { f.EnterField(FieldId::GearEdit10, ""); }, 7},
      {"a 10th of nothing", [](MainFormLogic& f) { f.LoadField(FieldId::GearEdit10, "0.000"); }, 7},
      {"a 10th of a sign", [](MainFormLogic& f) { f.EnterField(FieldId::GearEdit10, "-"); }, 7},
      {"a 10th loaded", [](MainFormLogic& f) { f.LoadField(FieldId::GearEdit10, "0.550"); }, 10},
      {"the form reset", [](MainFormLogic& f) { f.ResetForm(); }, 6},
  };
  for (const Step& step : steps) {
    step.act(form);
    EXPECT_EQ(form.GearFieldCount(), step.rows) << step.what;
  }
}

TEST(MoreGears, TheViewHearsOfEachChangeOfTheRows) {
  struct CountingView : NullFormView {
    void GearRowsChanged() override { ++changes; }
    int changes = 0;
  } view;
  MainFormLogic form(view);
  form.SetGearFieldCount(6);
  EXPECT_EQ(view.changes, 0);
  form.EnterField(FieldId::GearEdit8, "0.700");
  EXPECT_EQ(view.changes, 1);
  form.EnterField(FieldId::GearEdit8, "0.650");
  EXPECT_EQ(view.changes, 1);
  form.EnterField(FieldId::GearEdit8, "");
  form.SetGearFieldCount(6);
  EXPECT_EQ(view.changes, 2);
}

TEST(MoreGears, AGearSetPickEmptiesTheGearsPastItsOwn) {
  RecordingView view;
  MainFormLogic form(view);
  form.EnterField(FieldId::FinalEdit, "3.000");
  const char* eight[] = {"4.714", "3.143", "2.106", "1.667", "1.285", "1.000", "0.839", "0.667"};
  for (int n = 1; n <= 8; ++n) form.EnterField(GearEditId(n), eight[n - 1]);
  form.PickGearSet("Six", {"2.690", "2.010", "1.590", "1.320", "1.130", "1.000"});
  EXPECT_EQ(form.GearEdit(6).Text(), "1.000");
  EXPECT_EQ(form.GearEdit(7).Text(), "");
  EXPECT_EQ(form.GearEdit(8).Text(), "");
  EXPECT_EQ(form.OverallRatios()[7], 0);
  // The rows stay as they were until the user asks for fewer.
  EXPECT_EQ(form.GearFieldCount(), 8);
  const std::vector<std::string_view> all(eight, eight + 8);
  form.PickGearSet("Eight", all);
  EXPECT_EQ(form.GearEdit(8).Text(), "0.667");
}

TEST(MoreGears, CalculateCountsNoGearPastTheRows) {
  RecordingView view;
  MainFormLogic form(view);
  testing::TypeTest1(form);
  form.EnterField(FieldId::GearEdit6, "0.750");
  form.EnterField(FieldId::GearEdit7, "0.700");
  form.CalcBtnClick();
  EXPECT_EQ(form.GearCount(), 7);
  // A gap ends the count as it always has.
  form.EnterField(FieldId::GearEdit6, "");
  form.CalcBtnClick();
  EXPECT_EQ(form.GearCount(), 5);
  ASSERT_EQ(view.bars.size(), 6u);
  EXPECT_EQ(view.bars.back().label, "7th");
}

}  // namespace
}  // namespace ratiokit
