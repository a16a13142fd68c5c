// A form's performance belongs to its last complete report: fields given new values since,
// a unit switch or a refused Calculate leave the figures with the report they stand beside.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "calc/form_view.h"
#include "car/form_performance.h"
#include "car/gearing.h"
#include "tests/car/car_fixture.h"

namespace ratiokit {
namespace {

// The -test1 inputs typed into a fresh form.
void EnterTest1(MainFormLogic& form) {
  form.EnterField(FieldId::FinalEdit, "3.65");
  form.EnterField(FieldId::RevEdit, "6500");
  form.EnterField(FieldId::TSWidthEdit, "175");
  form.EnterField(FieldId::TSAspectEdit, "65");
  form.EnterField(FieldId::TSDiamEdit, "14");
  const char* const gears[] = {"3.462", "1.950", "1.393", "1.061", "0.878"};
  for (int n = 1; n <= 5; ++n) form.EnterField(GearEditId(n), gears[n - 1]);
}

// The performance section as the command prints it, or what keeps the model from it.
std::string SectionText(const MainFormLogic& form) {
  const auto figures = PerformanceOf(form, TypicalCar());
  if (const auto* problem = std::get_if<CarProblem>(&figures)) return problem->text;
  std::string text;
  for (const std::string& line : PerformanceLines(std::get<FormPerformance>(figures).texts))
    text += line + "\n";
  return text;
}

bool SameGearing(const Gearing& a, const Gearing& b) {
  return a.overallRatios == b.overallRatios && a.circumference == b.circumference &&
         a.rpmLimit == b.rpmLimit && a.metric == b.metric;
}

TEST(FormPerformance, StaysWithTheReportUntilTheNextCompleteCalculate) {
  struct Case {
    const char* what;
    std::function<void(MainFormLogic&)> change;
  };
  const Case cases[] = {
      {"a final drive", [](MainFormLogic& f) { f.EnterField(FieldId::FinalEdit, "5.125"); }},
      {"a gear", [](MainFormLogic& f) { f.EnterField(GearEditId(5), "0.700"); }},
      {"the RPM limit", [](MainFormLogic& f) { f.EnterField(FieldId::RevEdit, "5000"); }},
      {"a tyre", [](MainFormLogic& f) { f.EnterField(FieldId::TSDiamEdit, "17"); }},
      {"the units", [](MainFormLogic& f) { f.PickUnitItem(1); }},
      {"a refused Calculate",
       [](MainFormLogic& f) {
         f.EnterField(FieldId::FinalEdit, "4.1");
         f.EnterField(FieldId::RevEdit, "");
         f.CalcBtnClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NullFormView view;
    MainFormLogic form(view);
    EnterTest1(form);
    form.CalcBtnClick();
    ASSERT_FALSE(form.Tables().Empty());
    const Gearing reported = GearingOf(form);
    EXPECT_TRUE(SameGearing(ReportGearing(form), reported));
    const std::string before = SectionText(form);
    c.change(form);
    ASSERT_FALSE(form.Tables().Empty());
    EXPECT_FALSE(SameGearing(GearingOf(form), reported)) << "the change reached no gearing";
    EXPECT_TRUE(SameGearing(ReportGearing(form), reported));
    EXPECT_EQ(SectionText(form), before);
    // A complete Calculate takes the fields as they now stand.
    if (form.RevEdit().Empty()) form.EnterField(FieldId::RevEdit, "6500");
    form.CalcBtnClick();
    EXPECT_TRUE(SameGearing(ReportGearing(form), GearingOf(form)));
    EXPECT_NE(SectionText(form), before);
  }
}

TEST(FormPerformance, WithoutAReportHasNoGears) {
  NullFormView view;
  MainFormLogic form(view);
  EnterTest1(form);
  EXPECT_TRUE(ReportGearing(form).overallRatios.empty());
  EXPECT_EQ(SectionText(form), "no gears");
}

}  // namespace
}  // namespace ratiokit
