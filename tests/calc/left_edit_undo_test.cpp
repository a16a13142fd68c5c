// Undo after leaving a field: one step for each field left with a change, its text before
// the edit brought back with the values derived from it.
#include <gtest/gtest.h>

#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

using testing::TypeTest1;

// The -test1 inputs as start-up loads them: set by the program, so no step to undo.
void LoadTest1(MainFormLogic& form) {
  form.BeginStartUp();
  const std::pair<FieldId, const char*> texts[] = {
      {FieldId::FinalEdit, "3.650"}, {FieldId::RevEdit, "6500"},  {FieldId::TSWidthEdit, "175"},
      {FieldId::TSAspectEdit, "65"}, {FieldId::TSDiamEdit, "14"}, {GearEditId(1), "3.462"},
      {GearEditId(2), "1.950"},      {GearEditId(3), "1.393"},    {GearEditId(4), "1.061"},
      {GearEditId(5), "0.878"}};
  for (const auto& [id, text] : texts) form.LoadField(id, text);
  form.FinishLoading(false);
  form.LoadUnitChoice(true);
}

class LeftEditUndo : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTest1(form);
    ASSERT_FALSE(form.CanUndoLeftEdit());
  }
  // Typing as the window's keys do, the focus in the field, then leaving it.
  void Type(FieldId id, const std::string& keys) {
    Caret caret{static_cast<int>(form.Field(id).Text().size())};
    caret.selectionStart = 0;
    caret.selectionLength = caret.position;
    for (const char key : keys) ASSERT_TRUE(form.TypeKey(id, key, caret)) << key;
    form.LeaveField(id);
  }
  testing::RecordingView view;
  MainFormLogic form{view};
};

TEST_F(LeftEditUndo, BringsBackTheTextBeforeTheEditAndWhatFollowsFromIt) {
  struct Case {
    const char* name;
    FieldId field;
    std::string typed;
    FieldId derived;  // a field whose text follows the edited one
  };
  const Case cases[] = {
      {"the final drive", FieldId::FinalEdit, "4.1", CRatioId(1)},
      {"a gear", GearEditId(2), "2.2", CRatioId(2)},
      {"a part of the tyre size", FieldId::TSWidthEdit, "195", FieldId::TCircEdit},
      {"the diameter", FieldId::TDiamEdit, "600", FieldId::TCircEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = form.Field(c.field).Text();
    const std::string derivedBefore = form.Field(c.derived).Text();
    const double circumference = form.TyreCircMM();
    Type(c.field, c.typed);
    const std::string after = form.Field(c.field).Text();
    const std::string derivedAfter = form.Field(c.derived).Text();
    ASSERT_NE(after, before);
    ASSERT_NE(derivedAfter, derivedBefore);
    ASSERT_TRUE(form.CanUndoLeftEdit());

    EXPECT_EQ(form.UndoLeftEdit(), c.field);
    EXPECT_EQ(form.Field(c.field).Text(), before);
    EXPECT_EQ(form.Field(c.derived).Text(), derivedBefore);
    EXPECT_EQ(form.TyreCircMM(), circumference);
    EXPECT_FALSE(form.CanUndoLeftEdit());
    EXPECT_EQ(form.UndoLeftEdit(), std::nullopt);

    EXPECT_EQ(form.RedoLeftEdit(), c.field);
    EXPECT_EQ(form.Field(c.field).Text(), after);
    EXPECT_EQ(form.Field(c.derived).Text(), derivedAfter);
    EXPECT_EQ(form.UndoLeftEdit(), c.field);
  }
}

TEST_F(LeftEditUndo, OneStepForEachFieldLeftWithAChange) {
  Type(FieldId::FinalEdit, "4.1");
  // Left without a change, or changed back to what it was: no step.
  form.LeaveField(FieldId::RevEdit);
  Type(FieldId::MaxEdit, "");
  Type(GearEditId(1), "3.462");
  Type(FieldId::RevEdit, "7000");
  EXPECT_EQ(form.UndoLeftEdit(), FieldId::RevEdit);
  EXPECT_EQ(form.RevEdit().Text(), "6500");
  EXPECT_EQ(form.UndoLeftEdit(), FieldId::FinalEdit);
  EXPECT_EQ(form.FinalEdit().Text(), "3.650");
  EXPECT_EQ(form.UndoLeftEdit(), std::nullopt);
  // The command's way into a field is a left field too.
  form.EnterField(GearEditId(3), "1.5");
  EXPECT_EQ(form.UndoLeftEdit(), GearEditId(3));
  EXPECT_EQ(form.GearEdit(3).Text(), "1.393");
}

TEST_F(LeftEditUndo, AnEditAfterAnUndoDropsWhatCouldBeRedone) {
  Type(FieldId::FinalEdit, "4.1");
  ASSERT_EQ(form.UndoLeftEdit(), FieldId::FinalEdit);
  ASSERT_TRUE(form.CanRedoLeftEdit());
  Type(FieldId::RevEdit, "7000");
  EXPECT_FALSE(form.CanRedoLeftEdit());
  EXPECT_EQ(form.RedoLeftEdit(), std::nullopt);
}

TEST_F(LeftEditUndo, TheHistoryIsBoundedTheOldestStepsGoingFirst) {
  const auto steps = static_cast<int>(LeftEditHistory::kMaxSteps);
  for (int i = 0; i < steps + 50; ++i) form.EnterField(FieldId::RevEdit, std::to_string(6000 + i));
  int undone = 0;
  while (form.UndoLeftEdit()) ++undone;
  EXPECT_EQ(undone, steps);
  // Back to the text the oldest step kept left it with, not to the one before all of them.
  EXPECT_EQ(form.RevEdit().Text(), std::to_string(6000 + 49));
}

// A search's answer: a gear set and its final drive, put in and taken back as one step,
// and the steps before it kept.
TEST_F(LeftEditUndo, AGearSetPutInWithItsFinalDriveIsOneStep) {
  const std::string_view box[] = {"2.900", "1.900", "1.400", "1.100"};
  struct Shown {
    std::vector<std::string> texts;  // gears 1 to 5, their overall ratios, the final drive
    std::string gearSet;
  };
  const auto shown = [this] {
    Shown now{{}, form.GearSetName()};
    for (int n = 1; n <= 5; ++n) now.texts.push_back(form.GearEdit(n).Text());
    for (int n = 1; n <= 5; ++n) now.texts.push_back(form.Field(CRatioId(n)).Text());
    now.texts.push_back(form.FinalEdit().Text());
    return now;
  };
  Type(FieldId::RevEdit, "7000");
  const Shown before = shown();
  const struct {
    const char* name;
    const char* finalDrive;
    FieldId last;  // the last field changed, where the focus goes back
  } cases[] = {{"a new final drive", "5.162", FieldId::FinalEdit},
               {"the same final drive", "3.650", GearEditId(5)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.PutGearSetAndFinalDrive("Close Box", box, c.finalDrive);
    const Shown put = shown();
    EXPECT_EQ(put.gearSet, "Close Box");
    EXPECT_EQ(put.texts[0], "2.900");
    // The 5th of the gears before is no gear of this box.
    EXPECT_EQ(put.texts[4], "");
    EXPECT_EQ(put.texts[10], c.finalDrive);
    EXPECT_NE(put.texts[5], before.texts[5]);
    EXPECT_EQ(form.UndoLeftEdit(), c.last);
    EXPECT_EQ(shown().texts, before.texts);
    EXPECT_EQ(shown().gearSet, before.gearSet);
    EXPECT_EQ(form.RedoLeftEdit(), c.last);
    EXPECT_EQ(shown().texts, put.texts);
    EXPECT_EQ(shown().gearSet, "Close Box");
    ASSERT_TRUE(form.UndoLeftEdit());
    // The RPM limit typed before is still a step of its own.
    EXPECT_EQ(form.UndoLeftEdit(), FieldId::RevEdit);
    EXPECT_EQ(form.RevEdit().Text(), "6500");
    EXPECT_EQ(form.UndoLeftEdit(), std::nullopt);
    ASSERT_TRUE(form.RedoLeftEdit());
  }
}

// What else changes the inputs leaves no step that would bring back a text of before it.
TEST_F(LeftEditUndo, UnitsGearSetsAndOpenedSetupsStartAfresh) {
  const struct {
    const char* name;
    void (*change)(MainFormLogic&);
  } cases[] = {
      {"a unit picked", [](MainFormLogic& f) { f.PickUnitItem(kImperialItem); }},
      {"a gear set picked",
       [](MainFormLogic& f) {
         f.PickGearSet("Box", {"3.2", "1.9"});
       }},
      {"the form reset for a setup", [](MainFormLogic& f) { f.ResetForm(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingView v;
    MainFormLogic f(v);
    TypeTest1(f);
    f.EnterField(FieldId::TDiamEdit, "600");
    ASSERT_TRUE(f.CanUndoLeftEdit());
    c.change(f);
    EXPECT_FALSE(f.CanUndoLeftEdit());
  }
}

}  // namespace
}  // namespace ratiokit
