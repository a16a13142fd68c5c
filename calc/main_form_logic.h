// RatioKit's main window without any GUI. Data flows one way: the user's actions
// (entering a field, picking a unit or a gear set, Calculate) run the fields' change
// and exit handlers, which keep the calculation state in step with what was typed
// (overall ratios, tyre circumference, units); Calculate reads only that state and
// the few field texts it names, and writes report lines and bars through the view.
// The state is private: the Qt window (app/), ratiokit-report (cli/), bench, fuzz
// and the tests all drive this class through the actions and read it through the
// const queries below, so the window and the command can never disagree.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/field_id.h"
#include "calc/form_view.h"
#include "calc/left_edit_history.h"
#include "calc/numeric_field.h"
#include "calc/report_tables.h"
#include "calc/tooth_pair.h"

namespace ratiokit {

inline constexpr const char* kManualGearSetName = "Manually entered values";
// The input check's warning; a line of its own after it names the field and what is wrong.
inline constexpr const char* kMissingDataWarning =
    "Please enter all data before pressing Calculate";
inline constexpr const char* kRpmRangeWarning =
    "The RPM limit and the RPM of peak power must be whole numbers between -2147483648 and "
    "2147483647";
// The ladder of road speeds stops before its kLadderMaxSpeeds-th speed, so a table has at
// most one row fewer.
inline constexpr const char* kLadderWarning =
    "The road speed table would need 1000 speeds or more: check the gear ratios, the final "
    "drive, the tyre and the RPM limit";
inline constexpr int kLadderMaxSpeeds = 1000;

// The unit radio group's items: 0 "&Metric", 1 "&Imperial".
inline constexpr int kMetricItem = 0;
inline constexpr int kImperialItem = 1;

class MainFormLogic {
 public:
  explicit MainFormLogic(FormView& view);
  MainFormLogic(const MainFormLogic&) = delete;
  MainFormLogic& operator=(const MainFormLogic&) = delete;

  // The user's actions.

  // The focus moves into the field, its text is replaced by `text` (the change handler
  // runs), and the focus moves on (format, then the exit handler). False when the field
  // refused the text; it is left all the same.
  bool EnterField(FieldId id, std::string_view text);
  // An edit while the focus stays (Backspace, Delete, undo, cut, drop): see
  // NumericField::UserEdit.
  bool EditField(FieldId id, std::string_view newText);
  // A key typed or text pasted at the caret: see NumericField::TypeChar and Insert.
  bool TypeKey(FieldId id, char key, Caret& caret);
  bool InsertIntoField(FieldId id, std::string_view inserted, Caret& caret);
  // A paste into one of the three tyre-size fields that holds a whole tyre notation fills
  // them all (EnterTyreNotation, `ignored` as there); false, with nothing changed, for
  // another field or text, which is then pasted as any other.
  bool PasteTyreNotation(FieldId id, std::string_view pasted, std::string* ignored = nullptr);
  // Ctrl+N empties the field.
  void ClearField(FieldId id);
  // The focus leaves the field for another control: format, then the exit handler. A text
  // the user changed since the field was last left becomes a step to undo.
  void LeaveField(FieldId id);
  // Undo after leaving a field: the field last left with a change gets back the text it had
  // before, and its handlers run as on leaving it, so the values derived from it follow.
  // Returns that field; nothing when no step is left. Redo goes forward again.
  std::optional<FieldId> UndoLeftEdit();
  std::optional<FieldId> RedoLeftEdit();
  bool CanUndoLeftEdit() const { return leftEdits_.CanUndo(); }
  bool CanRedoLeftEdit() const { return leftEdits_.CanRedo(); }

  // A user's pick of a unit item; picking the selected one changes nothing.
  void PickUnitItem(int index);
  // A catalogue pick: names the gear set, then sets the gear fields to `ratios` in gear
  // order, each gear's change handler running before the next field is set; gear fields
  // past the set's ratios that hold a text are emptied after.
  void PickGearSet(std::string_view name, std::span<const std::string_view> ratios);
  void PickGearSet(std::string_view name, std::initializer_list<std::string_view> ratios) {
    PickGearSet(name, std::span<const std::string_view>(ratios.begin(), ratios.size()));
  }
  // A gear set and a final drive put in together, as a search's answer is: the gear set
  // as a pick sets it, then the final drive entered as typed and left. One step to undo,
  // which gives back the gears, the gear set's name and the final drive of before.
  void PutGearSetAndFinalDrive(std::string_view name, std::span<const std::string_view> ratios,
                               std::string_view finalDrive);
  // The user asks for `rows` gear rows (kStandardGears to kMaxGears). Fewer rows than the
  // highest gear that holds a ratio are not taken: no ratio is ever hidden. Returns the
  // rows now shown.
  int SetGearFieldCount(int rows);
  // The "Low range" switch: while it is on and a low-range ratio is given, the ratio
  // multiplies every overall ratio.
  void PickLowRange(bool on);
  // The Teeth dialog's OK: the ratio of `pair` (driven / driving, to three decimals, as the
  // field keeps it) is entered into the final drive or a gear field as typed, and the pair
  // is kept beside it while the field shows that ratio. False, with nothing changed, for
  // another field or a pair outside 1 to kMaxTeeth.
  bool EnterTeeth(FieldId id, ToothPair pair);
  // A tyre size as a sidewall prints it, pasted or typed in one piece: a size fills the
  // three size fields as the user would, a flotation size enters the overall diameter and
  // empties them. False, with nothing changed, for a text that is no tyre notation.
  // `ignored` receives what the notation carries that does not change the size (a load
  // index and speed rating), empty when nothing.
  bool EnterTyreNotation(std::string_view text, std::string* ignored = nullptr);
  void CalcBtnClick();
  // Whether Calculate writes the report's lines (the default) or only the rows of its
  // tables, for a caller that reads nothing else (ratiokit-report's JSON and CSV).
  void KeepReportLines(bool keep) { keepReportLines_ = keep; }

  // Start-up steps, in the order the creation handler takes them.

  // The state as the window is created: no ratios, no report, the manual gear set,
  // the caption with the version.
  void BeginStartUp();
  // The program sets a field's text (parsed and formatted at once; the change handler runs).
  void LoadField(FieldId id, std::string_view text);
  // The final drive's exit handler for the loaded texts; after loading from the settings
  // file the Calculate button takes the first focus when a 1st gear was loaded.
  void FinishLoading(bool fromSettingsFile);
  // The stored unit choice, applied through the unit handler whatever was selected.
  void LoadUnitChoice(bool metric);
  // A stored tooth pair of a ratio field, kept when the field shows its ratio as loaded (a
  // pair that no longer fits the stored ratio is dropped). False when it is not kept.
  bool LoadTeeth(FieldId id, ToothPair pair);

  // Opening a setup file.

  // The form as the program starts with it, before the start-up steps load the setup:
  // every field empty, no ratios, no tyre, metric units, the manual gear set and no
  // report on screen. Save and Print keep their state, as nothing disables them.
  void ResetForm();
  // A setup file names its gear set; RatioKit.ini never does.
  void LoadGearSetName(std::string_view name);
  // The caption names the setup file last opened or saved, after the version; an empty
  // name shows the version alone.
  void NameCaption(std::string_view fileName);

  // Queries.

  const NumericField& Field(FieldId id) const { return fields_[static_cast<std::size_t>(id)]; }
  const NumericField& FinalEdit() const { return Field(FieldId::FinalEdit); }
  const NumericField& RevEdit() const { return Field(FieldId::RevEdit); }
  const NumericField& MaxEdit() const { return Field(FieldId::MaxEdit); }
  const NumericField& TSWidthEdit() const { return Field(FieldId::TSWidthEdit); }
  const NumericField& TSAspectEdit() const { return Field(FieldId::TSAspectEdit); }
  const NumericField& TSDiamEdit() const { return Field(FieldId::TSDiamEdit); }
  const NumericField& TDiamEdit() const { return Field(FieldId::TDiamEdit); }
  const NumericField& TCircEdit() const { return Field(FieldId::TCircEdit); }
  // Gear fields and overall-ratio fields by gear number 1 to kMaxGears.
  const NumericField& GearEdit(int n) const { return Field(GearEditId(n)); }
  const NumericField& CRatio(int n) const { return Field(CRatioId(n)); }
  const NumericField& LowRangeEdit() const { return Field(FieldId::LowRangeEdit); }
  // The gear rows the form has (kStandardGears to kMaxGears); the rows past them are empty.
  int GearFieldCount() const { return gearFieldCount_; }
  // The highest gear whose field holds a text, 0 when none does.
  int HighestGivenGear() const;
  // The gears Calculate would count now: the 1st, then each next one with a stored ratio,
  // up to the first without or the last row.
  int CountedGears() const;
  bool LowRangeOn() const { return lowRangeOn_; }
  // A low-range ratio is given and switched on: it is in every overall ratio.
  bool LowRangeActive() const { return lowRangeOn_ && !LowRangeEdit().Empty(); }
  // The tooth pair the field's ratio was entered from, while the field still shows it.
  std::optional<ToothPair> Teeth(FieldId id) const { return teeth_[static_cast<std::size_t>(id)]; }

  // The calculation state; index 0 is the 1st gear.
  const std::array<double, kMaxGears>& GearRatios() const { return gearRatios_; }
  const std::array<double, kMaxGears>& OverallRatios() const { return overallRatios_; }
  double TyreCircMM() const { return tyreCircMM_; }
  double TyreCircIn() const { return tyreCircIn_; }
  // Of the overall diameter and circumference, which the user left last: the other was
  // worked out from it, and a message about the tyre's length names the one typed.
  FieldId TyreLengthLeftLast() const { return tyreLengthLeftLast_; }
  bool MetricUnits() const { return metricUnits_; }
  // The selected unit item: the same fact as MetricUnits.
  int UnitRadioGrpIndex() const { return metricUnits_ ? kMetricItem : kImperialItem; }
  const std::string& GearSetName() const { return gearSetName_; }
  // The gears of the last Calculate that got past its checks (0 to kMaxGears).
  int GearCount() const { return gearCount_; }

  // The report now in the results view, one entry per line.
  const std::vector<std::string>& ResultLines() const { return resultLines_; }
  int ResultLineCount() const { return static_cast<int>(resultLines_.size()); }
  // The rows of the last complete Calculate; empty once the report is cleared.
  const ReportTables& Tables() const { return tables_; }

  const std::string& Caption() const { return caption_; }
  // Save and Print (buttons and menu items) stay available once a Calculate completed.
  bool SaveEnabled() const { return saveEnabled_; }
  // True when start-up wants the Calculate button to have the focus at first show.
  bool CalcBtnActive() const { return calcBtnActive_; }

 private:
  NumericField& Edit(FieldId id) { return fields_[static_cast<std::size_t>(id)]; }
  // The fields with their hints and handlers, in the order of FieldId.
  std::array<NumericField, kFieldCount> MakeFields();

  // Handlers, named as the window's.
  void GearEditChange(int n);
  void FinalEditExit();
  void LowRangeEditExit();
  void TSDiamEditExit();
  void TDiamEditExit();
  void TCircEditExit();
  void UnitRadioGrpChange();
  void AddResultLine(const std::string& text);
  // Sets both circumferences from one given in the current unit.
  void SetTyreStateFrom(double circumference);
  // No report: the chart and the results emptied, the report lines and tables dropped.
  void ClearReport();
  // A gear field beyond the rows shown that takes a ratio brings its row (and those before).
  void ShowRowOf(int n);
  // A field's text changed: a tooth pair it no longer shows is dropped.
  void ForgetStaleTeeth(FieldId id);
  // A user's edit of the field begins, unless one began since it was last left.
  void BeginEdit(FieldId id);
  // Puts `text` back into the field as a step of the history does.
  FieldId Restore(FieldId id, const std::string& text);
  // Puts one side of a step back: each field's text in the step's order, and the gear
  // set's name; returns the last field.
  FieldId Restore(const LeftEdit& step, bool before);
  // PickGearSet without starting the history afresh.
  void SetGearSet(std::string_view name, std::span<const std::string_view> ratios);

  FormView& view_;
  std::array<NumericField, kFieldCount> fields_;
  std::array<double, kMaxGears> gearRatios_{};
  std::array<double, kMaxGears> overallRatios_{};
  int gearFieldCount_ = kStandardGears;
  bool lowRangeOn_ = false;
  std::array<std::optional<ToothPair>, kFieldCount> teeth_{};
  double tyreCircMM_ = 0;
  double tyreCircIn_ = 0;
  FieldId tyreLengthLeftLast_ = FieldId::TDiamEdit;
  bool metricUnits_ = true;
  std::string gearSetName_ = kManualGearSetName;
  std::int32_t gearCount_ = 0;
  std::vector<std::string> resultLines_;
  ReportTables tables_;
  std::string caption_ = "RatioKit";
  bool saveEnabled_ = false;
  bool calcBtnActive_ = false;
  bool keepReportLines_ = true;
  LeftEditHistory leftEdits_;
  // The text each field had when the user began to edit it, until it is left.
  std::array<std::optional<std::string>, kFieldCount> editedFrom_{};
};

}  // namespace ratiokit
