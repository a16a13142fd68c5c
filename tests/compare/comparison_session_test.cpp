#include "compare/comparison_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/start_up.h"

namespace ratiokit {
namespace {

const std::string kTrack =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.620\r\nRevMax=8500\r\nMaxPower=\r\n"
    "TyreSize=205/60x13\r\nGear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\n"
    "Gear5=0.882\r\nGear6=\r\n\r\n[Setup]\r\nName=Track\r\n";

std::unique_ptr<SecondSetup> Track(bool metric) {
  std::string message;
  std::unique_ptr<SecondSetup> b = SecondSetup::LoadIn({"track.ini", kTrack}, metric, message);
  EXPECT_TRUE(b) << message;
  return b;
}

TEST(ComparisonSession, NamesATellsItsChangesAndComparesWhenBothReportsAreThere) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  ComparisonSession session(a);
  session.Named({});
  EXPECT_EQ(session.CurrentName(), "Current setup");
  EXPECT_TRUE(session.Text().empty());
  EXPECT_TRUE(session.Appendix().empty());

  session.TakeB(Track(true));
  EXPECT_EQ(session.Text(), std::vector<std::string>{"Press Calculate to compare with Track."});
  EXPECT_TRUE(session.Appendix().empty());
  a.CalcBtnClick();
  session.ReportChanged();
  ASSERT_TRUE(session.Current());
  EXPECT_EQ(session.Text(), ComparisonLines(*session.Current()));
  EXPECT_EQ(session.Appendix(), session.Text());
  EXPECT_EQ(session.Text()[0], "A: Current setup");

  // A's label follows its inputs, and says so only when it changes.
  EXPECT_FALSE(session.InputsChanged());
  a.EnterField(FieldId::FinalEdit, "4.1");
  EXPECT_TRUE(session.InputsChanged());
  EXPECT_EQ(session.CurrentName(), "Current setup (changed)");
  EXPECT_EQ(session.Text()[0], "A: Current setup (changed)");
  EXPECT_FALSE(session.InputsChanged());

  // Opened or saved under a name, A goes by it, unchanged.
  session.Named("Hill");
  EXPECT_EQ(session.Name(), "Hill");
  EXPECT_EQ(session.CurrentName(), "Hill");

  // Held: B is A as it stands, and A is told apart from it from now on.
  a.CalcBtnClick();
  EXPECT_EQ(session.Hold("Held 10:00:00"), "");
  EXPECT_EQ(session.B()->Name(), "Held 10:00:00");
  EXPECT_EQ(session.CurrentName(), "Hill");
  ASSERT_TRUE(session.Current());

  session.ClearB();
  EXPECT_EQ(session.B(), nullptr);
  EXPECT_FALSE(session.Current());
  EXPECT_TRUE(session.Text().empty());
}

TEST(ComparisonSession, BFollowsAsUnitAndAHoldNeedsAReport) {
  NullFormView view;
  MainFormLogic a(view);
  FormCreate(a, {"-test1"}, "");
  ComparisonSession session(a);
  session.Named({});
  EXPECT_EQ(session.Hold("Held"), "");
  EXPECT_EQ(session.B(), nullptr) << "nothing is held without a report";

  session.TakeB(Track(true));
  a.PickUnitItem(kImperialItem);
  a.CalcBtnClick();
  session.ReportChanged();
  ASSERT_TRUE(session.Current());
  EXPECT_FALSE(session.Current()->metric);
  EXPECT_TRUE(session.Message().empty());
}

}  // namespace
}  // namespace ratiokit
