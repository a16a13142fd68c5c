/*
 * Writes what the page holds as one JSON text, and the matches of a gear-set search as another.
 * Both functions append to a local string through a JsonWriter that holds a reference to it, then
 * return that string. Most of the state is only read from the page's form, car editor, search and
 * variants, but the focus and the messages are taken out of the page as they are written. Every
 * Begin call needs its matching End before the next sibling is written, or later members land in
 * the wrong object.
 */
#include "web/page_state.h"

#include "calc/number_text.h"
#include "catalogue/gear_set_lookup.h"
#include "cli/json_writer.h"

namespace ratiokit {
namespace {

// Ends each line with a line feed, the last one too: "a", "", "b" give "a\n\nb\n". An empty list
// gives an empty text, which differs from one blank line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace

// Not a plain query: a second call straight after the first finds no focus and no messages, so the
// caller must use every answer it asks for.
std::string PageStateJson(Page& page, const KeyOutcome& key) {
  const MainFormLogic& form = page.Form();
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("fields");
  json.BeginArray();
  for (const FieldId id : AllFields()) {
    const NumericField& field = form.Field(id);
    json.BeginObject();
    json.Member("id", field.Name());
    json.Member("text", field.Text());
    json.Member("hint", field.Hint());
    json.Member("readOnly", field.ReadOnly());
    // The key is left out when the ratio has no tooth pair. With one, the driven count comes
    // first: 41 driven by 11 gives [41,11].
    if (const std::optional<ToothPair> teeth = form.Teeth(id)) {
      json.Key("teeth");
      json.BeginArray();
      json.Integer(teeth->driven);
      json.Integer(teeth->driving);
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
  json.Member("gearRows", form.GearFieldCount());
  json.Member("metric", form.MetricUnits());
  json.Member("lowRange", form.LowRangeOn());
  json.Member("caption", form.Caption());
  json.Member("gearSet", form.GearSetName());
  json.Member("setupName", page.CurrentName());
  json.Member("results", Lines(form.ResultLines()));
  json.Member("comparison", Lines(page.ComparisonText()));
  json.Member("compared", page.B() != nullptr);
  json.Key("bars");
  json.BeginArray();
  for (const RatioBar& bar : page.Bars()) {
    json.BeginObject();
    json.Member("label", bar.label);
    // Sent as text with three decimals, not as a JSON number.
    json.Member("value", FormatFixed(bar.value, 3));
    json.EndObject();
  }
  json.EndArray();
  const CarEditor& car = page.Car();
  json.Key("car");
  json.BeginObject();
  json.Key("fields");
  json.BeginArray();
  // Order matters: rk_leave_car_field takes a position in this same list.
  for (const CarFieldName& name : CarFieldNames()) {
    json.BeginObject();
    json.Member("name", name.name);
    json.Member("text", car.Text(name.field));
    json.Member("unit", car.Unit(name.field));
    json.Member("default", car.Default(name.field));
    json.Member("refusal", car.Refusal(name.field));
    json.EndObject();
  }
  json.EndArray();
  json.Member("shiftAtLimit", car.ShiftAtLimit());
  json.Member("torque", car.Kind() == CurveKind::Torque);
  json.Member("valueUnit", car.ValueUnit());
  // One text for the whole table: a tab between the two cells and a line feed after each row.
  std::string rows;
  for (int row = 0; row < car.RowCount(); ++row)
    rows += car.Cell(row, 0) + "\t" + car.Cell(row, 1) + "\n";
  json.Member("curve", rows);
  json.Member("curveRefusal", car.CurveRefusal());
  json.EndObject();
  json.Member("performance", Lines(page.PerformanceText()));
  json.Key("search");
  json.BeginObject();
  json.Key("goals");
  json.BeginArray();
  // The script sends a goal back as its row here, and rk_start_search casts that row to
  // FinalDriveGoal, so the names must keep the enum's order.
  for (const std::string& goal : FinalDriveGoalNames(form.MetricUnits())) json.String(goal);
  json.EndArray();
  json.Member("cruiseUnit", CruiseSpeedUnit(form.MetricUnits()));
  json.Member("running", page.Searching());
  json.Member("progress", FormatFixed(page.SearchProgress(), 3));
  json.Member("status", page.SearchStatusLine());
  // Before there is an answer these members are absent, not empty.
  if (const std::optional<SearchResult>& found = page.SearchFound()) {
    const SolveTexts& texts = found->texts;
    json.Member("gearSets", texts.gearSets);
    json.Member("value", texts.target + ", " + texts.unit);
    json.Key("rows");
    json.BeginArray();
    for (const SolveRowTexts& row : texts.rows) {
      json.BeginArray();
      // Rows have three cells in a search of the gear sets and two otherwise; "gearSets" above
      // tells which.
      if (texts.gearSets) json.String(row.gearSet);
      json.String(row.finalDrive);
      json.String(row.value.empty() ? "not reached" : row.value);
      json.EndArray();
    }
    json.EndArray();
    json.Member("lines", Lines(SolveLines(texts)));
  }
  json.EndObject();
  json.Key("variants");
  json.BeginObject();
  json.Member("status", page.VariantsStatus());
  if (const std::optional<VariantTable>& variants = page.Variants()) {
    json.Member("lines", Lines(VariantLines(*variants)));
    json.Member("csv", VariantTableCsv(*variants));
  }
  json.EndObject();
  json.Member("saveEnabled", form.SaveEnabled());
  json.Member("reportShown", !form.Tables().Empty());
  json.Member("calcFirst", form.CalcBtnActive());
  // Taking it clears it, so a later state does not move the focus again. The name matches an "id"
  // in "fields".
  if (const std::optional<FieldId> focus = page.TakeFocus())
    json.Member("focus", form.Field(*focus).Name());
  json.Key("key");
  json.BeginObject();
  json.Member("accepted", key.accepted);
  json.Member("position", key.caret.position);
  json.Member("selectionStart", key.caret.selectionStart);
  json.Member("selectionLength", key.caret.selectionLength);
  json.EndObject();
  json.Key("messages");
  json.BeginArray();
  for (const PageMessage& message : page.TakeMessages()) {
    json.BeginObject();
    json.Member("warning", message.warning);
    json.Member("text", message.text);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return out;
}

std::string GearSetSearchJson(std::string_view typed) {
  const std::vector<GearSet>& catalogue = GearSetCatalogue();
  std::string out;
  JsonWriter json(out);
  json.BeginArray();
  for (const GearSet* entry : SearchGearSets(typed)) {
    json.BeginObject();
    // The distance from the first entry is the row that rk_pick_gear_set expects: the fourth entry
    // gives 3. This holds only while the search returns pointers into this same vector, not to
    // copies.
    json.Member("row", static_cast<int>(entry - catalogue.data()));
    json.Member("path", GearSetPath(*entry));
    json.Member("name", entry->name);
    json.Key("ratios");
    json.BeginArray();
    for (const std::string_view ratio : GearTexts(*entry)) json.String(ratio);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  return out;
}

}  // namespace ratiokit
