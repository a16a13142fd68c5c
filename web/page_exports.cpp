// The page's one Page, as plain functions the script calls: texts come in through two
// input slots the script fills, and every answer goes out through one output buffer, so
// no call needs the module to build script functions at run time (the page's Content
// Security Policy allows none).
#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <vector>

#include "calc/tooth_pair.h"
#include "web/page.h"
#include "web/page_state.h"

namespace {

using ratiokit::Caret;
using ratiokit::FieldId;
using ratiokit::kFieldCount;

ratiokit::Page& ThePage() {
  static ratiokit::Page page;
  return page;
}

std::array<std::string, 4> input;
std::string output;
ratiokit::KeyOutcome lastKey;

bool ValidField(int field) { return field >= 0 && field < static_cast<int>(kFieldCount); }

FieldId Field(int field) { return static_cast<FieldId>(field); }

int Answer(std::string text) {
  output = std::move(text);
  return static_cast<int>(output.size());
}

}  // namespace

extern "C" {

// Room for `size` bytes in input slot `slot` (0 to 3), for the script to fill.
EMSCRIPTEN_KEEPALIVE char* rk_input(int slot, int size) {
  std::string& in = input[static_cast<std::size_t>(slot & 3)];
  in.assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
  return in.data();
}

EMSCRIPTEN_KEEPALIVE const char* rk_output() { return output.data(); }

// Start-up with test set 0 (none), 1 or 2; input 0 holds the stored RatioKit.ini.
EMSCRIPTEN_KEEPALIVE void rk_start(int testSet) {
  const char* const switches[] = {"", "-test1", "-test2"};
  ThePage().StartUp(switches[testSet == 1 || testSet == 2 ? testSet : 0], input[0]);
}

EMSCRIPTEN_KEEPALIVE int rk_type_key(int field, int key, int position, int selectionStart,
                                     int selectionLength) {
  lastKey = {false, {position, selectionStart, selectionLength}};
  if (!ValidField(field) || key <= 0 || key > 0x7f) return 0;
  lastKey = ThePage().TypeKey(Field(field), static_cast<char>(key), lastKey.caret);
  return lastKey.accepted;
}

// Input 0 holds the text pasted or dropped.
EMSCRIPTEN_KEEPALIVE int rk_insert(int field, int position, int selectionStart,
                                   int selectionLength) {
  lastKey = {false, {position, selectionStart, selectionLength}};
  if (!ValidField(field)) return 0;
  lastKey = ThePage().Insert(Field(field), input[0], lastKey.caret);
  return lastKey.accepted;
}

// Input 0 holds the text the browser's own edit left.
EMSCRIPTEN_KEEPALIVE int rk_edit(int field) {
  return ValidField(field) && ThePage().Edit(Field(field), input[0]);
}

EMSCRIPTEN_KEEPALIVE void rk_clear(int field) {
  if (ValidField(field)) ThePage().Clear(Field(field));
}

EMSCRIPTEN_KEEPALIVE void rk_leave(int field) {
  if (ValidField(field)) ThePage().Leave(Field(field));
}

EMSCRIPTEN_KEEPALIVE void rk_pick_unit(int item) { ThePage().PickUnit(item); }

EMSCRIPTEN_KEEPALIVE void rk_pick_gear_set(int row) {
  if (row >= 0) ThePage().PickGearSet(static_cast<std::size_t>(row));
}

EMSCRIPTEN_KEEPALIVE int rk_set_gear_rows(int rows) { return ThePage().SetGearRows(rows); }

EMSCRIPTEN_KEEPALIVE void rk_pick_low_range(int on) { ThePage().PickLowRange(on != 0); }

EMSCRIPTEN_KEEPALIVE int rk_enter_teeth(int field, int driven, int driving) {
  return ValidField(field) && ThePage().EnterTeeth(Field(field), {driven, driving});
}

// The ratio the Teeth dialog shows for a pair, into the output.
EMSCRIPTEN_KEEPALIVE int rk_teeth_ratio(int driven, int driving) {
  return Answer(ratiokit::ValidTeeth({driven, driving})
                    ? ratiokit::ToothRatioText({driven, driving})
                    : std::string());
}

EMSCRIPTEN_KEEPALIVE void rk_calculate() { ThePage().Calculate(); }

// Input 0 holds the file's name, input 1 its bytes.
EMSCRIPTEN_KEEPALIVE int rk_open_setup() { return ThePage().OpenSetup(input[0], input[1]); }

// Input 0 holds the file name; the setup's bytes go into the output.
EMSCRIPTEN_KEEPALIVE int rk_save_setup() { return Answer(ThePage().SaveSetup(input[0])); }

EMSCRIPTEN_KEEPALIVE int rk_shared_setup() { return Answer(ThePage().SharedSetup()); }

// Input 0 holds B's name, input 1 its setup's bytes.
EMSCRIPTEN_KEEPALIVE int rk_compare_with() { return ThePage().CompareWith(input[0], input[1]); }

// Input 0 holds B's name.
EMSCRIPTEN_KEEPALIVE int rk_hold_for_comparison() { return ThePage().HoldForComparison(input[0]); }

EMSCRIPTEN_KEEPALIVE void rk_clear_comparison() { ThePage().ClearComparison(); }

// Input 0 holds the text the car's field `field` (of CarFieldNames) was left with.
EMSCRIPTEN_KEEPALIVE void rk_leave_car_field(int field) {
  const auto& names = ratiokit::CarFieldNames();
  if (field >= 0 && field < static_cast<int>(names.size()))
    ThePage().LeaveCarField(names[static_cast<std::size_t>(field)].field, input[0]);
}

EMSCRIPTEN_KEEPALIVE void rk_shift_at_limit(int on) { ThePage().SetShiftAtLimit(on != 0); }

EMSCRIPTEN_KEEPALIVE void rk_curve_kind(int torque) {
  ThePage().SetCurveKind(torque ? ratiokit::CurveKind::Torque : ratiokit::CurveKind::Power);
}

// Input 0 holds the block pasted into the curve's table.
EMSCRIPTEN_KEEPALIVE void rk_paste_curve() { ThePage().PasteCurve(input[0]); }

// Input 0 holds a CSV file's text; why it is no curve goes into the output.
EMSCRIPTEN_KEEPALIVE int rk_import_curve() { return Answer(ThePage().ImportCurve(input[0])); }

EMSCRIPTEN_KEEPALIVE int rk_performance_chart(int width, int height, int dark) {
  return Answer(ThePage().PerformanceSvg(width, height, dark != 0));
}

// Inputs 0 to 3 hold the cruise speed and RPM and the range's two ends; `goal` is the row
// of the goals' list.
EMSCRIPTEN_KEEPALIVE int rk_start_search(int goal, int gearSets) {
  if (goal < 0 || goal > static_cast<int>(ratiokit::FinalDriveGoal::Cruise)) return 0;
  return ThePage().StartSearch({static_cast<ratiokit::FinalDriveGoal>(goal), input[0], input[1],
                                input[2], input[3], gearSets != 0});
}

EMSCRIPTEN_KEEPALIVE int rk_search_step(int sets) {
  return ThePage().SearchStep(static_cast<std::size_t>(sets < 1 ? 1 : sets));
}

// The share of the search done, in thousandths.
EMSCRIPTEN_KEEPALIVE int rk_search_progress() {
  return static_cast<int>(ThePage().SearchProgress() * 1000);
}

EMSCRIPTEN_KEEPALIVE void rk_cancel_search() { ThePage().CancelSearch(); }

EMSCRIPTEN_KEEPALIVE void rk_use_search_row(int row) {
  if (row >= 0) ThePage().UseSearchRow(static_cast<std::size_t>(row));
}

// Input 0 holds the values, a line each; `what` is the row of the list of inputs varied.
EMSCRIPTEN_KEEPALIVE void rk_show_variants(int what) {
  if (what < 0 || what > static_cast<int>(ratiokit::VariedInput::RpmLimit)) return;
  std::vector<std::string> values(1);
  for (const char c : input[0]) {
    if (c == '\n')
      values.emplace_back();
    else
      values.back() += c;
  }
  ThePage().ShowVariants(static_cast<ratiokit::VariedInput>(what), std::move(values));
}

// Input 0 holds what the browser kept before.
EMSCRIPTEN_KEEPALIVE int rk_stored_settings() { return Answer(ThePage().StoredSettings(input[0])); }

EMSCRIPTEN_KEEPALIVE int rk_report_file() { return Answer(ThePage().ReportFile()); }

EMSCRIPTEN_KEEPALIVE int rk_report_text() { return Answer(ThePage().ReportCopy()); }

EMSCRIPTEN_KEEPALIVE int rk_gear_chart(int width, int height, int dark) {
  return Answer(ThePage().GearChartSvg(width, height, dark != 0));
}

EMSCRIPTEN_KEEPALIVE int rk_ratio_chart(int width, int height, int dark) {
  return Answer(ThePage().RatioChartSvg(width, height, dark != 0));
}

EMSCRIPTEN_KEEPALIVE int rk_state() { return Answer(ratiokit::PageStateJson(ThePage(), lastKey)); }

// Input 0 holds what the user typed into the gear-set search.
EMSCRIPTEN_KEEPALIVE int rk_search_gear_sets() {
  return Answer(ratiokit::GearSetSearchJson(input[0]));
}

}  // extern "C"
