#include "catalogue/apply_gear_set.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/form_view.h"
#include "calc/main_form_logic.h"

namespace ratiokit {
namespace {

// Counts every call, so a test can show that a pick never reaches the screen.
class CountingView : public FormView {
 public:
  int calls = 0;
  void ShowWarning(const std::string&) override { ++calls; }
  void ChartClear() override { ++calls; }
  void ChartAdd(double, const std::string&) override { ++calls; }
  void ResultsClear() override { ++calls; }
  void ResultsAppend(const std::string&) override { ++calls; }
  void ResultsCaretToStart() override { ++calls; }
  void EnableSaveAndPrint() override { ++calls; }
};

using Texts = std::array<std::string, 6>;

class ApplyGearSetTest : public ::testing::Test {
 protected:
  void Pick(std::string_view handler) {
    const GearSet* entry = FindGearSet(handler);
    ASSERT_NE(entry, nullptr) << handler;
    ApplyGearSet(form, *entry);
  }

  Texts GearTexts() {
    Texts t;
    for (int n = 1; n <= 6; ++n) t[n - 1] = form.GearEdit(n).Text();
    return t;
  }

  Texts CRatioTexts() {
    Texts t;
    for (int n = 1; n <= 6; ++n) t[n - 1] = form.CRatio(n).Text();
    return t;
  }

  // Wraps each gear field's change handler; `before` runs ahead of the real handler.
  void WatchGearChanges(std::function<void(int)> before = nullptr) {
    for (int n = 1; n <= 6; ++n) {
      auto inner = form.GearEdit(n).OnChange;
      form.GearEdit(n).OnChange = [this, n, inner, before] {
        ++changes[n - 1];
        if (before) before(n);
        if (inner) inner();
      };
    }
  }

  CountingView view;
  MainFormLogic form{view};
  std::array<int, 6> changes{};
};

TEST_F(ApplyGearSetTest, EveryEntryFillsTheSixFieldsAsListed) {
  for (const GearSet& entry : GearSetCatalogue()) {
    SCOPED_TRACE(entry.handler);
    NullFormView nullView;
    MainFormLogic fresh(nullView);
    fresh.FinalEdit.SetText("2.000");
    ApplyGearSet(fresh, entry);
    EXPECT_EQ(fresh.GearSetName, entry.name);
    for (int n = 1; n <= 6; ++n) {
      std::string_view want = entry.ratios[n - 1] == "0.000" ? "" : entry.ratios[n - 1];
      EXPECT_EQ(fresh.GearEdit(n).Text(), want) << "gear " << n;
      EXPECT_EQ(fresh.GearRatios[n - 1] == 0, want.empty()) << "gear " << n;
      EXPECT_EQ(fresh.CRatio(n).Empty(), want.empty()) << "gear " << n;
    }
  }
}

TEST_F(ApplyGearSetTest, FourSpeedAfterSixSpeedEmptiesFifthAndSixth) {
  form.FinalEdit.SetText("4.000");
  Pick("mMenuCat6Click");
  ASSERT_FALSE(form.CRatio(6).Empty());
  Pick("mMenuBGHB1Click");
  EXPECT_EQ(GearTexts(), (Texts{"2.970", "2.010", "1.397", "1.000", "", ""}));
  EXPECT_EQ(CRatioTexts(), (Texts{"11.880", "8.040", "5.588", "4.000", "", ""}));
  EXPECT_EQ(form.GearRatios[4], 0);
  EXPECT_EQ(form.GearRatios[5], 0);
  EXPECT_EQ(form.OverallRatios[4], 0);
  EXPECT_EQ(form.OverallRatios[5], 0);
  EXPECT_DOUBLE_EQ(form.GearRatios[0], 2.97);
  EXPECT_EQ(form.GearSetName, "Ford Mexico BGH 2000E 4 Speed");
}

TEST_F(ApplyGearSetTest, NameFirstThenEachGearHandledBeforeTheNextIsSet) {
  form.FinalEdit.SetText("3.000");
  Pick("mMenuCat6Click");
  const Texts cat6 = GearTexts();
  const auto cat6Ratios = form.GearRatios;
  // Every gear of V160 differs from Caterham's, so each field changes exactly once.
  const GearSet& v160 = *FindGearSet("mMenuV160Click");

  std::vector<int> order;
  std::vector<std::array<double, 6>> ratiosSeen;
  WatchGearChanges([&](int n) {
    order.push_back(n);
    ratiosSeen.push_back(form.GearRatios);
    EXPECT_EQ(form.GearSetName, v160.name) << "gear " << n;
    for (int g = 1; g <= 6; ++g) {
      std::string want = g <= n ? std::string(v160.ratios[g - 1]) : cat6[g - 1];
      EXPECT_EQ(form.GearEdit(g).Text(), want) << "during gear " << n << ", field " << g;
    }
  });
  ApplyGearSet(form, v160);
  ASSERT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // When gear n's field changes, the gears before it already hold their new ratios.
  for (int n = 1; n <= 6; ++n) {
    for (int g = 1; g <= 6; ++g) {
      double want = g < n ? form.GearRatios[g - 1] : cat6Ratios[g - 1];
      EXPECT_EQ(ratiosSeen[n - 1][g - 1], want) << "during gear " << n << ", ratio " << g;
    }
  }
  for (int g = 0; g < 6; ++g) EXPECT_NE(form.GearRatios[g], cat6Ratios[g]) << "gear " << g + 1;
}

TEST_F(ApplyGearSetTest, SamePickTwiceFiresOnlyTheZeroGears) {
  form.FinalEdit.SetText("3.650");
  Pick("mMenuBGHB1Click");
  const Texts gears = GearTexts();
  const Texts cratios = CRatioTexts();
  const auto overall = form.OverallRatios;

  WatchGearChanges();
  Pick("mMenuBGHB1Click");
  // "0.000" is set, then formatted away to an empty text: two changes.
  EXPECT_EQ(changes, (std::array<int, 6>{0, 0, 0, 0, 2, 2}));
  EXPECT_EQ(GearTexts(), gears);
  EXPECT_EQ(CRatioTexts(), cratios);
  EXPECT_EQ(form.OverallRatios, overall);
  EXPECT_EQ(form.GearSetName, "Ford Mexico BGH 2000E 4 Speed");
}

TEST_F(ApplyGearSetTest, SameRatiosUnderAnotherNameChangeOnlyTheName) {
  form.FinalEdit.SetText("3.620");
  Pick("mMenuBGHE5Click");
  EXPECT_EQ(form.GearSetName, "Ford Sierra Type 9/N BGH 2.8 Standard 5 Speed");
  const Texts gears = GearTexts();
  const Texts cratios = CRatioTexts();
  const auto ratios = form.GearRatios;
  const auto overall = form.OverallRatios;

  WatchGearChanges();
  Pick("mMenuBGHE5AClick");
  EXPECT_EQ(changes, (std::array<int, 6>{0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(form.GearSetName, "Ford Sierra Type 9/N BGH 2.8 Scorpio 5 Speed");
  EXPECT_EQ(GearTexts(), gears);
  EXPECT_EQ(CRatioTexts(), cratios);
  EXPECT_EQ(form.GearRatios, ratios);
  EXPECT_EQ(form.OverallRatios, overall);
}

TEST_F(ApplyGearSetTest, WithoutFinalDriveTheStoredRatiosStay) {
  form.FinalEdit.SetText("3.000");
  Pick("mMenuCat6Click");
  const Texts cratios = CRatioTexts();
  const auto ratios = form.GearRatios;
  const auto overall = form.OverallRatios;

  form.FinalEdit.SetText("");
  Pick("mMenuBGHB1Click");
  EXPECT_EQ(GearTexts(), (Texts{"2.970", "2.010", "1.397", "1.000", "", ""}));
  EXPECT_EQ(form.GearRatios, ratios);
  EXPECT_EQ(form.OverallRatios, overall);
  EXPECT_EQ(CRatioTexts(), cratios);
}

TEST_F(ApplyGearSetTest, LeavesReportButtonsOtherFieldsAndScreenAlone) {
  form.FinalEdit.SetText("3.900");
  form.RevEdit.SetText("7000");
  form.MaxEdit.SetText("6000");
  form.TSWidthEdit.SetText("185");
  form.TSAspectEdit.SetText("60");
  form.TSDiamEdit.SetText("13");
  form.TDiamEdit.SetText("570.20");
  form.TCircEdit.SetText("1791.33");
  form.TyreCircMM = 1791.33;
  form.TyreCircIn = 70.52;
  form.MetricUnits = false;
  form.UnitRadioGrpIndex = 1;
  form.GearCount = 4;
  form.ResultLines = {"line one", "line two"};
  form.ResultLineCount = 2;
  form.SaveEnabled = true;
  std::vector<std::string> others;
  for (NumericField* f : {&form.FinalEdit, &form.RevEdit, &form.MaxEdit, &form.TSWidthEdit,
                          &form.TSAspectEdit, &form.TSDiamEdit, &form.TDiamEdit, &form.TCircEdit}) {
    others.push_back(f->Text());
  }
  const int viewCallsBefore = view.calls;

  Pick("mMenuW58Click");
  EXPECT_EQ(GearTexts(), (Texts{"3.285", "1.894", "1.275", "1.000", "0.783", ""}));
  EXPECT_EQ(view.calls, viewCallsBefore);
  EXPECT_EQ(form.ResultLines, (std::vector<std::string>{"line one", "line two"}));
  EXPECT_EQ(form.ResultLineCount, 2);
  EXPECT_TRUE(form.SaveEnabled);
  EXPECT_EQ(form.GearCount, 4);
  EXPECT_EQ(form.TyreCircMM, 1791.33);
  EXPECT_EQ(form.TyreCircIn, 70.52);
  EXPECT_FALSE(form.MetricUnits);
  EXPECT_EQ(form.UnitRadioGrpIndex, 1);
  std::vector<std::string> after;
  for (NumericField* f : {&form.FinalEdit, &form.RevEdit, &form.MaxEdit, &form.TSWidthEdit,
                          &form.TSAspectEdit, &form.TSDiamEdit, &form.TDiamEdit, &form.TCircEdit}) {
    after.push_back(f->Text());
  }
  EXPECT_EQ(after, others);
}

}  // namespace
}  // namespace ratiokit
