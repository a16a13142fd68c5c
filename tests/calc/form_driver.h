// Drives the form logic as a user at the keyboard would: type a text into a
// field, then move on to the next control.
#pragma once

#include <string>
#include <vector>

#include "calc/arithmetic_fault.h"
#include "calc/form_view.h"
#include "calc/main_form_logic.h"

namespace ratiokit::testing {

inline void Type(NumericField& field, const std::string& text) {
  field.UserEdit(text);
  field.Leave();
}

// Records what reaches the screen.
class RecordingView : public FormView {
 public:
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  void ChartClear() override { bars.clear(); }
  void ChartAdd(double value, const std::string& label) override { bars.push_back({value, label}); }
  void ResultsClear() override { shown.clear(); }
  void ResultsAppend(const std::string& line) override { shown.push_back(line); }
  void ResultsCaretToStart() override { ++caretToStart; }
  void EnableSaveAndPrint() override { ++saveEnabled; }

  struct Bar {
    double value;
    std::string label;
  };
  std::vector<std::string> warnings;
  std::vector<Bar> bars;
  std::vector<std::string> shown;
  int caretToStart = 0;
  int saveEnabled = 0;
};

// The inputs of the first built-in test data set, typed in by hand.
inline void TypeTest1(MainFormLogic& form) {
  Type(form.FinalEdit, "3.650");
  Type(form.RevEdit, "6500");
  Type(form.TSWidthEdit, "175");
  Type(form.TSAspectEdit, "65");
  Type(form.TSDiamEdit, "14");
  const char* gears[] = {"3.462", "1.950", "1.393", "1.061", "0.878"};
  for (int n = 1; n <= 5; ++n) Type(form.GearEdit(n), gears[n - 1]);
}

inline void SelectUnits(MainFormLogic& form, int index) {
  if (form.UnitRadioGrpIndex == index) return;
  form.UnitRadioGrpIndex = index;
  form.UnitRadioGrpChange();
}

}  // namespace ratiokit::testing
