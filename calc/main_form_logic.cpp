/*
 * Runs the form behind a gear-ratio calculator: it builds the numeric fields, routes the user's
 * edits into them and keeps the stored ratios in step with their texts. A field's change or exit
 * handler leads to GearEditChange, which multiplies gear, final drive and low range into the
 * overall ratio and writes it back to a read-only field. User edits pass through BeginEdit and
 * LeaveField, which turn them into undo steps; loads set texts directly and leave no step. At
 * start-up the gear and final drive texts are loaded before FinishLoading, which works out the
 * ratios from them.
 */
#include "calc/main_form_logic.h"

#include <algorithm>

#include "calc/arithmetic_fault.h"
#include "ratiokit_version.h"

namespace ratiokit {
namespace {

// Index 0 belongs to the 1st gear, so MakeFields reads entry n - 1. The array is sized by
// kMaxGears: raising that without adding entries would leave null pointers at the end, here and in
// the name tables below.
constexpr const char* kGearHints[kMaxGears] = {
    "Enter 1st gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 2nd gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 3rd gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 4th gear ratio or right mouse click to choose a gear set from predefined list.",
    "Enter 5th gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 6th gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 7th gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 8th gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 9th gear ratio or right mouse click to choose gear set from predefined list.",
    "Enter 10th gear ratio or right mouse click to choose gear set from predefined list."};

// Pasted text without the blanks, tabs and line ends a page or a terminal puts around it.
std::string_view TrimmedPaste(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The result is a view into the caller's text, valid only as long as that text is. Text of
  // nothing but blanks gives an empty view.
  return text;
}

constexpr const char* kGearNames[kMaxGears] = {"GearEdit1", "GearEdit2", "GearEdit3", "GearEdit4",
                                               "GearEdit5", "GearEdit6", "GearEdit7", "GearEdit8",
                                               "GearEdit9", "GearEdit10"};
constexpr const char* kRatioNames[kMaxGears] = {"CRatio1", "CRatio2", "CRatio3", "CRatio4",
                                                "CRatio5", "CRatio6", "CRatio7", "CRatio8",
                                                "CRatio9", "CRatio10"};

// The designed caption with the version appended, as start-up makes it.
std::string VersionCaption() { return std::string("RatioKit  v") + kVersion; }

}  // namespace

// The returned order must be that of FieldId, because Field and Edit index the array with the id's
// value. The handlers capture `this`, so they stay bound to this one object, which is why the
// class cannot be copied.
std::array<NumericField, kFieldCount> MainFormLogic::MakeFields() {
  // Every field tells the view of each change of its text.
  const auto made = [this](FieldId id, NumericFieldSetup&& setup) {
    // A tooth pair that no longer fits is dropped before the view hears of the change, so a view
    // that asks for Teeth while it redraws gets the current answer.
    setup.onDisplay = [this, id] {
      ForgetStaleTeeth(id);
      view_.FieldTextChanged(id);
    };
    return NumericField(std::move(setup));
  };
  // Gears recalculate on each change of text, not only on leaving. ShowRowOf runs first, so the
  // row is already counted when its overall ratio is written.
  const auto gear = [&](int n) {
    return made(GearEditId(n), {.name = kGearNames[n - 1],
                                .kind = FieldKind::Float,
                                .decimalPlaces = 3,
                                .hint = kGearHints[n - 1],
                                .onChange = [this, n] {
                                  ShowRowOf(n);
                                  GearEditChange(n);
                                }});
  };
  // These fields have no handlers of their own; GearEditChange fills them.
  const auto overall = [&](int n) {
    return made(CRatioId(n),
                {.name = kRatioNames[n - 1],
                 .kind = FieldKind::Float,
                 .decimalPlaces = 3,
                 .readOnly = true,
                 .hint = "Calculated overall ratio (Gear Ratio x Final Gear Ratio). (Read Only)"});
  };
  // The three parts of a tyre size share one exit handler, since the tyre depends on all of them
  // together.
  const auto sizePart = [&](FieldId id, const char* name, std::string_view hint) {
    return made(id, {.name = name, .kind = FieldKind::Integer, .hint = hint, .onExit = [this] {
                       TSDiamEditExit();
                     }});
  };
  return {
      made(FieldId::FinalEdit, {.name = "FinalEdit",
                                .kind = FieldKind::Float,
                                .decimalPlaces = 3,
                                .hint = "Enter differential gear ratio.",
                                .onExit = [this] { FinalEditExit(); }}),
      made(FieldId::RevEdit, {.name = "RevEdit",
                              .kind = FieldKind::Integer,
                              .hint = "Enter maximum RPM (red line) of engine."}),
      made(FieldId::MaxEdit,
           {.name = "MaxEdit",
            .kind = FieldKind::Integer,
            .hint = "Enter RPM of peak power (if known). Leave empty if unknown."}),
      sizePart(FieldId::TSWidthEdit, "TSWidthEdit",
               "Enter tyre width (e.g. the 175 portion of tyre size 175/65 x 14)."),
      sizePart(FieldId::TSAspectEdit, "TSAspectEdit",
               "Enter tyre aspect ratio (e.g. the 65 portion of tyre size 175/65 x 14)."),
      sizePart(FieldId::TSDiamEdit, "TSDiamEdit",
               "Enter wheel diameter (e.g. the 14 portion of tyre size 175/65 x 14)."),
      made(FieldId::TDiamEdit, {.name = "TDiamEdit",
                                .kind = FieldKind::Float,
                                .decimalPlaces = 2,
                                .hint = "Tyre overall diameter (millimetres).",
                                .onExit = [this] { TDiamEditExit(); }}),
      made(FieldId::TCircEdit, {.name = "TCircEdit",
                                .kind = FieldKind::Float,
                                .decimalPlaces = 2,
                                .hint = "Tyre overall circumference (millimetres).",
                                .onExit = [this] { TCircEditExit(); }}),
      gear(1),
      gear(2),
      gear(3),
      gear(4),
      gear(5),
      gear(6),
      gear(7),
      gear(8),
      gear(9),
      gear(10),
      made(FieldId::LowRangeEdit,
           {.name = "LowRangeEdit",
            .kind = FieldKind::Float,
            .decimalPlaces = 3,
            .hint = "Enter the transfer case's low-range ratio. Leave empty if there is none.",
            .onExit = [this] { LowRangeEditExit(); }}),
      overall(1),
      overall(2),
      overall(3),
      overall(4),
      overall(5),
      overall(6),
      overall(7),
      overall(8),
      overall(9),
      overall(10),
  };
}

// view_ is declared ahead of fields_ and so is ready first. The members after fields_ are not yet
// initialised while MakeFields runs, so it may store handlers but must not run one.
MainFormLogic::MainFormLogic(FormView& view) : view_(view), fields_(MakeFields()) {}

bool MainFormLogic::EnterField(FieldId id, std::string_view text) {
  BeginEdit(id);
  const bool accepted = Edit(id).UserEdit(text);
  LeaveField(id);
  return accepted;
}

// The edit stays open: the undo step is made only when LeaveField is called.
bool MainFormLogic::EditField(FieldId id, std::string_view newText) {
  BeginEdit(id);
  return Edit(id).UserEdit(newText);
}

bool MainFormLogic::TypeKey(FieldId id, char key, Caret& caret) {
  BeginEdit(id);
  return Edit(id).TypeChar(key, caret);
}

bool MainFormLogic::InsertIntoField(FieldId id, std::string_view inserted, Caret& caret) {
  BeginEdit(id);
  return Edit(id).Insert(inserted, caret);
}

// Only the first edit since the field was left stores its text, so a run of keystrokes becomes one
// undo step back to the text before the first key.
void MainFormLogic::BeginEdit(FieldId id) {
  std::optional<std::string>& from = editedFrom_[static_cast<std::size_t>(id)];
  if (!from) from = Edit(id).Text();
}

// The field is checked first, so a paste elsewhere is not even read as a notation. Trimming turns
// " 175/65 x 14" with a line end after it into "175/65 x 14".
bool MainFormLogic::PasteTyreNotation(FieldId id, std::string_view pasted, std::string* ignored) {
  const bool sizeField =
      id == FieldId::TSWidthEdit || id == FieldId::TSAspectEdit || id == FieldId::TSDiamEdit;
  // Digits alone are never a notation, so a part pasted on its own goes in as before.
  return sizeField && EnterTyreNotation(TrimmedPaste(pasted), ignored);
}

void MainFormLogic::ClearField(FieldId id) {
  BeginEdit(id);
  Edit(id).Clear();
}

void MainFormLogic::LeaveField(FieldId id) {
  std::optional<std::string>& from = editedFrom_[static_cast<std::size_t>(id)];
  if (from) {
    // The step holds the text as leaving formats it, taken before the exit handler runs,
    // which may fault.
    std::string before = std::move(*from);
    from.reset();
    Edit(id).Format();
    // The comparison uses the formatted text, so an edit that was refused, or that ends at the
    // text it began with, leaves no step.
    if (Edit(id).Text() != before)
      leftEdits_.Record({{{id, std::move(before), Edit(id).Text()}}, std::nullopt});
  }
  // Set ahead of Leave, so it names this field even if the exit handler faults.
  if (id == FieldId::TDiamEdit || id == FieldId::TCircEdit) tyreLengthLeftLast_ = id;
  Edit(id).Leave();
}

// Any open edit is dropped and the field's own Leave is called instead of LeaveField; otherwise
// stepping through the history would record new steps in it.
FieldId MainFormLogic::Restore(FieldId id, const std::string& text) {
  editedFrom_[static_cast<std::size_t>(id)].reset();
  Edit(id).SetText(text);
  Edit(id).Leave();
  return id;
}

// A step needs at least one field, which LeaveField and PutGearSetAndFinalDrive both see to when
// they record. The order of the fields matters: a changed final drive comes after the gears, so
// its exit handler recalculates with all of them back in place.
FieldId MainFormLogic::Restore(const LeftEdit& step, bool before) {
  if (step.gearSetName) gearSetName_ = before ? step.gearSetName->first : step.gearSetName->second;
  FieldId last = step.fields.back().field;
  for (const FieldEdit& field : step.fields)
    last = Restore(field.field, before ? field.before : field.after);
  return last;
}

std::optional<FieldId> MainFormLogic::UndoLeftEdit() {
  const std::optional<LeftEdit> step = leftEdits_.Undo();
  if (!step) return std::nullopt;
  return Restore(*step, true);
}

std::optional<FieldId> MainFormLogic::RedoLeftEdit() {
  const std::optional<LeftEdit> step = leftEdits_.Redo();
  if (!step) return std::nullopt;
  return Restore(*step, false);
}

// The new unit is stored before the handler runs. Picking the selected item returns early and so
// keeps the undo history.
void MainFormLogic::PickUnitItem(int index) {
  if (index == UnitRadioGrpIndex()) return;
  metricUnits_ = index == kMetricItem;
  UnitRadioGrpChange();
  // A tyre's digits now mean the other unit: a step back would bring the old unit's.
  leftEdits_.Clear();
}

// A pick is not recorded as a step, so the older steps, which start from the texts before it, are
// dropped.
void MainFormLogic::PickGearSet(std::string_view name, std::span<const std::string_view> ratios) {
  leftEdits_.Clear();
  SetGearSet(name, ratios);
}

void MainFormLogic::PutGearSetAndFinalDrive(std::string_view name,
                                            std::span<const std::string_view> ratios,
                                            std::string_view finalDrive) {
  // The gears first: the final drive's handlers take their ratios when it is put back.
  std::vector<FieldId> ids;
  // All gears are noted, not just the rows shown, because the set may bring in further rows.
  // `before` runs parallel to `ids`.
  for (int n = 1; n <= kMaxGears; ++n) ids.push_back(GearEditId(n));
  ids.push_back(FieldId::FinalEdit);
  std::vector<std::string> before;
  for (const FieldId id : ids) before.push_back(Field(id).Text());
  LeftEdit step{{}, std::pair(gearSetName_, std::string(name))};
  SetGearSet(name, ratios);
  // As typed and left, but the step is the one of the whole.
  editedFrom_[static_cast<std::size_t>(FieldId::FinalEdit)].reset();
  // An edit of the final drive still open was dropped above, or leaving the field later would
  // record a second step for the same change.
  Edit(FieldId::FinalEdit).UserEdit(finalDrive);
  Edit(FieldId::FinalEdit).Format();
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (Field(ids[i]).Text() != before[i])
      step.fields.push_back({ids[i], std::move(before[i]), Field(ids[i]).Text()});
  // Recorded before Leave, whose exit handler may fault, so the change can be undone even then.
  // When no text changed there is no step.
  if (!step.fields.empty()) leftEdits_.Record(std::move(step));
  Edit(FieldId::FinalEdit).Leave();
}

void MainFormLogic::SetGearSet(std::string_view name, std::span<const std::string_view> ratios) {
  gearSetName_ = std::string(name);
  // Ratios beyond kMaxGears are ignored. Five ratios on a form showing six rows set gears 1 to 5
  // and empty gear 6.
  const int given = static_cast<int>(std::min<std::size_t>(ratios.size(), kMaxGears));
  for (int n = 1; n <= given; ++n)
    Edit(GearEditId(n)).SetText(ratios[static_cast<std::size_t>(n - 1)]);
  // The gears of the box picked before are no gears of this one.
  for (int n = given + 1; n <= gearFieldCount_; ++n)
    if (!GearEdit(n).Empty()) Edit(GearEditId(n)).SetText("");
}

// Goes by the text and looks at every gear, whether or not its row is shown.
int MainFormLogic::HighestGivenGear() const {
  for (int n = kMaxGears; n >= 1; --n)
    if (!GearEdit(n).Empty()) return n;
  return 0;
}

int MainFormLogic::CountedGears() const {
  // The 1st gear counts even when its ratio is 0. Index `count` is the gear after those counted:
  // ratios 3.5, 2.1, 0, 1.0 give 2, and the 4th is not reached past the gap.
  int count = 1;
  while (count < gearFieldCount_ && gearRatios_[static_cast<std::size_t>(count)] != 0) ++count;
  return count;
}

int MainFormLogic::SetGearFieldCount(int rows) {
  // The lower bound cannot pass the upper one, as std::clamp requires, because HighestGivenGear
  // returns at most kMaxGears.
  const int count = std::clamp(rows, std::max(kStandardGears, HighestGivenGear()), kMaxGears);
  if (count != gearFieldCount_) {
    gearFieldCount_ = count;
    view_.GearRowsChanged();
  }
  return gearFieldCount_;
}

void MainFormLogic::ShowRowOf(int n) {
  // A text on its way to a ratio ("-", "0.") or one that formats away ("0.000") holds none.
  if (n > gearFieldCount_ && GearEdit(n).AsFloat() != 0) {
    // The count changes before the view is told, so the view reads the new number of rows.
    gearFieldCount_ = n;
    view_.GearRowsChanged();
  }
}

// Every shown row is recalculated on a real change of the switch. With the low-range field empty
// LowRangeActive stays false and the ratios come out as they were.
void MainFormLogic::PickLowRange(bool on) {
  if (on == lowRangeOn_) return;
  lowRangeOn_ = on;
  FinalEditExit();
}

// The pair is stored after the text is entered, since text changes on the way would drop it as
// stale. Teeth of 41 driven and 11 driving enter 3.727.
bool MainFormLogic::EnterTeeth(FieldId id, ToothPair pair) {
  if ((id != FieldId::FinalEdit && GearOf(id) == 0) || !ValidTeeth(pair)) return false;
  EnterField(id, ToothRatioText(pair));
  teeth_[static_cast<std::size_t>(id)] = pair;
  return true;
}

// The field's text is never altered here; the pair has to fit it. With 41 and 11, a field showing
// 3.727 keeps the pair and one showing 3.730 does not.
bool MainFormLogic::LoadTeeth(FieldId id, ToothPair pair) {
  if ((id != FieldId::FinalEdit && GearOf(id) == 0) || !ValidTeeth(pair) ||
      Field(id).Text() != ToothRatioText(pair))
    return false;
  teeth_[static_cast<std::size_t>(id)] = pair;
  return true;
}

// Texts are compared, not values. Deleting the last digit of 3.727 drops the pair, and typing the
// digit again does not bring it back.
void MainFormLogic::ForgetStaleTeeth(FieldId id) {
  std::optional<ToothPair>& pair = teeth_[static_cast<std::size_t>(id)];
  if (pair && Field(id).Text() != ToothRatioText(*pair)) pair.reset();
}

void MainFormLogic::BeginStartUp() {
  leftEdits_.Clear();
  gearRatios_.fill(0);
  overallRatios_.fill(0);
  resultLines_.clear();
  gearSetName_ = kManualGearSetName;
  caption_ = VersionCaption();
}

// BeginEdit is not called, so a loaded text is nothing the user can undo.
void MainFormLogic::LoadField(FieldId id, std::string_view text) { Edit(id).SetText(text); }

// Gears loaded while the final drive was still empty stored no ratios, so all shown rows are
// worked out here once the texts are in.
void MainFormLogic::FinishLoading(bool fromSettingsFile) {
  FinalEditExit();
  if (fromSettingsFile) calcBtnActive_ = !GearEdit(1).Empty();
}

// Unlike PickUnitItem, this runs the handler even when the unit is the one already selected.
void MainFormLogic::LoadUnitChoice(bool metric) {
  metricUnits_ = metric;
  UnitRadioGrpChange();
}

void MainFormLogic::ClearReport() {
  view_.ChartClear();
  view_.ResultsClear();
  resultLines_.clear();
  tables_.Clear();
  gearCount_ = 0;
}

void MainFormLogic::ResetForm() {
  ClearReport();
  leftEdits_.Clear();
  editedFrom_.fill(std::nullopt);
  // The final drive goes first, so the gear handlers leave the ratios alone while the
  // gear fields empty; the ratios are zeroed after.
  for (const FieldId id : AllFields()) Edit(id).SetText("");
  gearRatios_.fill(0);
  overallRatios_.fill(0);
  tyreCircMM_ = 0;
  tyreCircIn_ = 0;
  gearSetName_ = kManualGearSetName;
  calcBtnActive_ = false;
  // Only possible after the gears are emptied: SetGearFieldCount never goes below the highest gear
  // that holds a text.
  SetGearFieldCount(kStandardGears);
  if (lowRangeOn_) {
    lowRangeOn_ = false;
    view_.LowRangeChanged();
  }
  // With every field empty the unit handler only sets the tyre hints.
  LoadUnitChoice(true);
}

void MainFormLogic::LoadGearSetName(std::string_view name) { gearSetName_ = std::string(name); }

void MainFormLogic::NameCaption(std::string_view fileName) {
  // Built afresh each time, so a second file name replaces the first instead of following it.
  caption_ = VersionCaption();
  if (!fileName.empty()) caption_ += " - " + std::string(fileName);
}

void MainFormLogic::GearEditChange(int n) {
  // Without a final drive there is nothing to multiply by: keep what is stored.
  if (FinalEdit().Empty()) return;
  const Extended gear = GearEdit(n).AsFloat();
  // Both entries of a gear are written together, or neither is.
  const double ratio = ToReal8(gear);
  // The product is formed in Extended and narrowed once at the end. Gear 2.000, final drive 4.000
  // and an active low range of 2.500 give 20; without the low range, 8.
  const double overall =
      ToReal8(LowRangeActive() ? gear * FinalEdit().AsFloat() * LowRangeEdit().AsFloat()
                               : gear * FinalEdit().AsFloat());
  gearRatios_[static_cast<std::size_t>(n - 1)] = ratio;
  overallRatios_[static_cast<std::size_t>(n - 1)] = overall;
  Edit(CRatioId(n)).SetAsFloat(overall);
}

// Also serves as the general recalculation after loading and after a low-range change. With an
// empty final drive each call returns at once and the stored ratios stay.
void MainFormLogic::FinalEditExit() {
  for (int n = 1; n <= gearFieldCount_; ++n) GearEditChange(n);
}

void MainFormLogic::LowRangeEditExit() {
  // While the switch is off no overall ratio contains the low range, so there is nothing to redo.
  if (lowRangeOn_) FinalEditExit();
}

// Both copies grow together, which keeps ResultLines equal to what the results view shows.
void MainFormLogic::AddResultLine(const std::string& text) {
  resultLines_.push_back(text);
  view_.ResultsAppend(text);
}

}  // namespace ratiokit
