#include "calc/main_form_logic.h"

#include "calc/arithmetic_fault.h"

namespace ratiokit {

MainFormLogic::MainFormLogic(FormView& view)
    : FinalEdit("FinalEdit", FieldKind::Float, 3),
      RevEdit("RevEdit", FieldKind::Integer),
      MaxEdit("MaxEdit", FieldKind::Integer),
      TSWidthEdit("TSWidthEdit", FieldKind::Integer),
      TSAspectEdit("TSAspectEdit", FieldKind::Integer),
      TSDiamEdit("TSDiamEdit", FieldKind::Integer),
      TDiamEdit("TDiamEdit", FieldKind::Float, 2),
      TCircEdit("TCircEdit", FieldKind::Float, 2),
      GearEdit1("GearEdit1", FieldKind::Float, 3),
      GearEdit2("GearEdit2", FieldKind::Float, 3),
      GearEdit3("GearEdit3", FieldKind::Float, 3),
      GearEdit4("GearEdit4", FieldKind::Float, 3),
      GearEdit5("GearEdit5", FieldKind::Float, 3),
      GearEdit6("GearEdit6", FieldKind::Float, 3),
      CRatio1("CRatio1", FieldKind::Float, 3),
      CRatio2("CRatio2", FieldKind::Float, 3),
      CRatio3("CRatio3", FieldKind::Float, 3),
      CRatio4("CRatio4", FieldKind::Float, 3),
      CRatio5("CRatio5", FieldKind::Float, 3),
      CRatio6("CRatio6", FieldKind::Float, 3),
      view_(view) {
  FinalEdit.Hint = "Enter differential gear ratio.";
  RevEdit.Hint = "Enter maximum RPM (red line) of engine.";
  MaxEdit.Hint = "Enter RPM of peak power (if known). Leave empty if unknown.";
  TSWidthEdit.Hint = "Enter tyre width (e.g. the 175 portion of tyre size 175/65 x 14).";
  TSAspectEdit.Hint = "Enter tyre aspect ratio (e.g. the 65 portion of tyre size 175/65 x 14).";
  TSDiamEdit.Hint = "Enter wheel diameter (e.g. the 14 portion of tyre size 175/65 x 14).";
  TDiamEdit.Hint = "Tyre overall diameter (millimetres).";
  TCircEdit.Hint = "Tyre overall circumference (millimetres).";
  static const char* const kOrdinals[6] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
  for (int n = 1; n <= 6; ++n) {
    const std::string ordinal = kOrdinals[n - 1];
    GearEdit(n).Hint = "Enter " + ordinal + " gear ratio or right mouse click to choose " +
                       (n == 4 ? "a " : "") + "gear set from predefined list.";
    GearEdit(n).OnChange = [this, n] { GearEditChange(n); };
    CRatio(n).ReadOnly = true;
    CRatio(n).Hint = "Calculated overall ratio (Gear Ratio x Final Gear Ratio). (Read Only)";
  }
  FinalEdit.OnExit = [this] { FinalEditExit(); };
  TSWidthEdit.OnExit = [this] { TSDiamEditExit(); };
  TSAspectEdit.OnExit = [this] { TSDiamEditExit(); };
  TSDiamEdit.OnExit = [this] { TSDiamEditExit(); };
  TDiamEdit.OnExit = [this] { TDiamEditExit(); };
  TCircEdit.OnExit = [this] { TCircEditExit(); };
}

NumericField& MainFormLogic::GearEdit(int n) {
  NumericField* const fields[6] = {&GearEdit1, &GearEdit2, &GearEdit3,
                                   &GearEdit4, &GearEdit5, &GearEdit6};
  return *fields[(n - 1) % 6];
}

NumericField& MainFormLogic::CRatio(int n) {
  NumericField* const fields[6] = {&CRatio1, &CRatio2, &CRatio3, &CRatio4, &CRatio5, &CRatio6};
  return *fields[(n - 1) % 6];
}

std::vector<NumericField*> MainFormLogic::Fields() {
  return {&FinalEdit, &RevEdit,   &MaxEdit,   &TSWidthEdit, &TSAspectEdit, &TSDiamEdit, &TDiamEdit,
          &TCircEdit, &GearEdit1, &GearEdit2, &GearEdit3,   &GearEdit4,    &GearEdit5,  &GearEdit6,
          &CRatio1,   &CRatio2,   &CRatio3,   &CRatio4,     &CRatio5,      &CRatio6};
}

void MainFormLogic::GearEditChange(int n) {
  // Without a final drive there is nothing to multiply by: keep what is stored.
  if (FinalEdit.Empty()) return;
  const long double gear = GearEdit(n).AsFloat();
  // Both entries of a gear are written together, or neither is.
  const double ratio = ToReal8(gear);
  const double overall = ToReal8(gear * FinalEdit.AsFloat());
  GearRatios[static_cast<std::size_t>(n - 1)] = ratio;
  OverallRatios[static_cast<std::size_t>(n - 1)] = overall;
  CRatio(n).SetAsFloat(overall);
}

void MainFormLogic::FinalEditExit() {
  for (int n = 1; n <= 6; ++n) GearEditChange(n);
}

void MainFormLogic::AddResultLine(const std::string& text) {
  ResultLines.push_back(text);
  ++ResultLineCount;
  view_.ResultsAppend(text);
}

}  // namespace ratiokit
