// RatioKit's main window without any GUI. Data flows one way: the fields' change
// and exit handlers keep the calculation state in step with what the user typed
// (overall ratios, tyre circumference, units); Calculate reads only that state and
// the few field texts it names, and writes report lines through AddResultLine and
// bars through the view. The Qt window (app/) and ratiokit-report (cli/) drive
// this one class, so the two can never disagree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/form_view.h"
#include "calc/numeric_field.h"

namespace ratiokit {

inline constexpr const char* kManualGearSetName = "Manually entered values";
inline constexpr const char* kMissingDataWarning =
    "Please enter all data before pressing Calculate";
inline constexpr const char* kRpmRangeWarning =
    "The RPM limit and the RPM of peak power must be whole numbers between -2147483648 and "
    "2147483647";
inline constexpr const char* kLadderWarning =
    "The road speed table would have more than 1000 rows: check the gear ratios, the final "
    "drive, the tyre and the RPM limit";
inline constexpr int kLadderMaxSpeeds = 1000;

class MainFormLogic {
 public:
  explicit MainFormLogic(FormView& view);
  MainFormLogic(const MainFormLogic&) = delete;
  MainFormLogic& operator=(const MainFormLogic&) = delete;

  // The input fields, named as the window's controls.
  NumericField FinalEdit;
  NumericField RevEdit;
  NumericField MaxEdit;
  NumericField TSWidthEdit;
  NumericField TSAspectEdit;
  NumericField TSDiamEdit;
  NumericField TDiamEdit;
  NumericField TCircEdit;
  NumericField GearEdit1, GearEdit2, GearEdit3, GearEdit4, GearEdit5, GearEdit6;
  NumericField CRatio1, CRatio2, CRatio3, CRatio4, CRatio5, CRatio6;

  // Gear fields and overall-ratio fields by gear number 1 to 6.
  NumericField& GearEdit(int n);
  NumericField& CRatio(int n);
  // All twenty fields in tab order, then the six overall-ratio fields.
  std::vector<NumericField*> Fields();

  // The calculation state; index 0 is the 1st gear.
  std::array<double, 6> GearRatios{};
  std::array<double, 6> OverallRatios{};
  double TyreCircMM = 0;
  double TyreCircIn = 0;
  bool MetricUnits = true;
  std::string GearSetName = kManualGearSetName;
  std::int32_t GearCount = 0;
  std::int32_t ResultLineCount = 0;

  // The report now in the results view, one entry per line.
  std::vector<std::string> ResultLines;

  // The unit radio group: 0 "&Metric", 1 "&Imperial". Setting it from the program
  // raises no change event; the window calls UnitRadioGrpChange after a user's pick.
  int UnitRadioGrpIndex = 0;
  std::string Caption = "RatioKit";
  bool SaveEnabled = false;
  // Set by start-up when the Calculate button is to have the focus at first show.
  bool CalcBtnActive = false;

  // Handlers.
  void GearEditChange(int n);
  void GearEdit1Change() { GearEditChange(1); }
  void GearEdit2Change() { GearEditChange(2); }
  void GearEdit3Change() { GearEditChange(3); }
  void GearEdit4Change() { GearEditChange(4); }
  void GearEdit5Change() { GearEditChange(5); }
  void GearEdit6Change() { GearEditChange(6); }
  void FinalEditExit();
  void TSDiamEditExit();
  void TDiamEditExit();
  void TCircEditExit();
  void UnitRadioGrpChange();
  void CalcBtnClick();
  void AddResultLine(const std::string& text);

  FormView& View() { return view_; }

 private:
  // Sets both circumferences from one given in the current unit.
  void SetTyreStateFrom(double circumference);

  FormView& view_;
};

}  // namespace ratiokit
