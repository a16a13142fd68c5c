/*
 * Drives a Page by the calls a browser would make (typing, pasting, leaving a field, opening,
 * saving, calculating) and checks what it then shows. The expected side comes from fixed texts,
 * from a form run beside the page with the same inputs, or from the text RunReportCommand prints
 * for matching arguments, so the page, the form and the command are held to the same figures. Most
 * tests call StartUp and then Calculate before reading reports, charts or comparisons, because
 * several of those stay empty or show a prompt until a report exists. Messages are handed over
 * once, so where a test takes them decides which steps they belong to. The last two tests read the
 * JSON that carries the page's state and the gear set search.
 */
#include "web/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "car/solve_texts.h"
#include "catalogue/gear_set.h"
#include "cli/report_command.h"
#include "compare/comparison.h"
#include "export/report_writer.h"
#include "files/memory_file_system.h"
#include "settings/setup_file.h"
#include "settings/start_up.h"
#include "testsupport/form_driver.h"
#include "testsupport/form_state.h"
#include "web/page_state.h"

namespace ratiokit {
namespace {

using nlohmann::json;
using testing::FormState;

// A setup as Save Setup writes one.
const std::string kTrack =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.620\r\nRevMax=8500\r\nMaxPower=\r\n"
    "TyreSize=205/60x13\r\nGear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\n"
    "Gear5=0.882\r\nGear6=\r\n\r\n[Setup]\r\nName=Track\r\n";

// The same inputs on a form of the core's own, for what the page should show.
struct Reference {
  // The form is built with a reference to this view, so the view must be declared first: members
  // are constructed in order of declaration and destroyed in reverse.
  testing::RecordingView view;
  MainFormLogic form{view};
};

// Taking the messages also empties the page's list, so each call returns just those raised since
// the last one. A step that checks for no messages relies on earlier ones having been taken.
std::vector<PageMessage> Messages(Page& page) { return page.TakeMessages(); }

// Each key on its own, at the end of the text, as a user types them.
void Type(Page& page, FieldId id, std::string_view keys) {
  // The three numbers are the caret's position, where the selection begins and its length. Here
  // the whole text is selected, so the first key replaces it: typing "4.1" into a field that reads
  // "3.650" ends as "4.1", not "3.6504.1".
  const int end = static_cast<int>(page.Form().Field(id).Text().size());
  Caret caret{end, 0, end};
  // Each key starts from the caret the previous key returned. After the first key that caret has
  // no selection left, so the later keys add to the text instead of replacing it.
  for (const char key : keys) caret = page.TypeKey(id, key, caret).caret;
  page.Leave(id);
}

// The cases share one page and run in order, each starting from the text the one before left:
// "3.650" becomes "3.6501", two refused keys leave it alone, and minus then rewrites it as
// "-3.650". Moving or removing a case changes what the following ones should expect.
TEST(Page, KeysGoThroughTheFieldsRules) {
  Page page;
  page.StartUp("-test1", "");
  const struct {
    const char* name;
    FieldId field;
    char key;
    // Position, start of the selection, length of the selection: {4, 0, 4} has all four characters
    // of "6500" selected.
    Caret caret;
    bool accepted;
    std::string text;
    // Only the position and the selection's length are compared, not the start of the selection.
    Caret after;
  } cases[] = {
      {"a digit at the end", FieldId::FinalEdit, '1', {5, 5, 0}, true, "3.6501", {6, 6, 0}},
      {"a letter", FieldId::FinalEdit, 'x', {6, 6, 0}, false, "3.6501", {6, 6, 0}},
      {"a second full stop", FieldId::FinalEdit, '.', {6, 6, 0}, false, "3.6501", {6, 6, 0}},
      {"minus negates the number", FieldId::FinalEdit, '-', {6, 6, 0}, true, "-3.650", {6, 6, 0}},
      {"a full stop in a whole number", FieldId::RevEdit, '.', {4, 4, 0}, false, "6500", {4, 4, 0}},
      {"a digit over the selection", FieldId::RevEdit, '7', {4, 0, 4}, true, "7", {1, 1, 0}},
      {"anything in an overall ratio",
       FieldId::CRatio1,
       '1',
       {0, 0, 0},
       false,
       "12.636",
       {0, 0, 0}},
  };
  // The last case expects 12.636, which is first gear 3.462 times the starting final drive 3.650.
  // It still reads so although the final drive is "-3.650" by then: no case calls Leave, and
  // typing alone has not worked the ratio out again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyOutcome outcome = page.TypeKey(c.field, c.key, c.caret);
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_EQ(page.Form().Field(c.field).Text(), c.text);
    EXPECT_EQ(outcome.caret.position, c.after.position);
    EXPECT_EQ(outcome.caret.selectionLength, c.after.selectionLength);
  }
  // A refused key is told by its outcome alone and raises no message box.
  EXPECT_TRUE(Messages(page).empty());
}

TEST(Page, APastedTyreSizeFillsTheThreeFieldsAndOtherTextGoesInAtTheCaret) {
  Page page;
  page.StartUp("", "");
  // The paste goes into the aspect field, yet all three size fields are filled. The spaces around
  // the size, the leading P, the load index after it and the line break are all tolerated.
  const KeyOutcome tyre = page.Insert(FieldId::TSAspectEdit, " P215/75R15 100S\n", {0, 0, 0});
  EXPECT_TRUE(tyre.accepted);
  EXPECT_EQ(page.Form().TSWidthEdit().Text(), "215");
  EXPECT_EQ(page.Form().TSAspectEdit().Text(), "75");
  EXPECT_EQ(page.Form().TSDiamEdit().Text(), "15");
  // The caret ends behind the text of the field pasted into: two characters, for "75".
  EXPECT_EQ(tyre.caret.position, 2);
  // The overall diameter is worked out by the paste itself, with no Leave in between.
  EXPECT_FALSE(page.Form().TDiamEdit().Empty());

  const KeyOutcome digits = page.Insert(FieldId::FinalEdit, "3.9", {0, 0, 0});
  EXPECT_TRUE(digits.accepted);
  EXPECT_EQ(page.Form().FinalEdit().Text(), "3.9");
  EXPECT_EQ(digits.caret.position, 3);
  // Text that is no number is refused whole, so the field keeps "3.9" rather than taking part of
  // the paste.
  EXPECT_FALSE(page.Insert(FieldId::FinalEdit, "four", {3, 3, 0}).accepted);
  EXPECT_EQ(page.Form().FinalEdit().Text(), "3.9");
  // A tyre size pasted anywhere but the size fields is no number.
  EXPECT_FALSE(page.Insert(FieldId::GearEdit1, "175/65R14", {0, 0, 0}).accepted);
}

TEST(Page, CalculateGivesTheFormsReportAndBarsAndAFaultOnlyEndsItsHandler) {
  Page page;
  page.StartUp("", "");
  // These are the values the -test1 switch loads, typed key by key into an empty page. Matching
  // the switch's report below shows that typed input reaches the same figures as loaded input.
  Type(page, FieldId::FinalEdit, "3.65");
  Type(page, FieldId::RevEdit, "6500");
  for (const auto& [field, keys] : {std::pair{FieldId::TSWidthEdit, "175"},
                                    {FieldId::TSAspectEdit, "65"},
                                    {FieldId::TSDiamEdit, "14"}})
    Type(page, field, keys);
  const char* gears[] = {"3.462", "1.950", "1.393", "1.061", "0.878"};
  // GearEditId counts gears from 1, the array from 0.
  for (int n = 1; n <= 5; ++n) Type(page, GearEditId(n), gears[n - 1]);
  page.Calculate();

  Reference test1;
  FormCreate(test1.form, {"-test1"}, "");
  test1.form.CalcBtnClick();
  EXPECT_EQ(page.Form().ResultLines(), test1.form.ResultLines());
  // An ASSERT, because the loop below indexes both lists by the page's count and would run past
  // the end of a shorter one.
  ASSERT_EQ(page.Bars().size(), test1.view.bars.size());
  for (std::size_t i = 0; i < page.Bars().size(); ++i) {
    EXPECT_EQ(page.Bars()[i].label, test1.view.bars[i].label);
    EXPECT_EQ(page.Bars()[i].value, test1.view.bars[i].value);
  }
  EXPECT_TRUE(Messages(page).empty());

  // A final drive too large for the gears: the window's error box, and the page goes on.
  page.Insert(FieldId::FinalEdit, std::string(400, '9'), {0, 0, 6});
  // Leaving the field is what makes the form work with the new number. 400 nines is about 1e400,
  // far above the 1.8e308 or so that a double can hold, hence the overflow.
  page.Leave(FieldId::FinalEdit);
  const std::vector<PageMessage> fault = Messages(page);
  ASSERT_EQ(fault.size(), 1u);
  // The flag separates the two kinds of box: false here for an error, true below for the missing
  // data warning.
  EXPECT_FALSE(fault[0].warning);
  EXPECT_EQ(fault[0].text, "Floating point overflow.");
  // Type replaces the whole text, so none of the 400 digits remain, and the next Calculate has to
  // succeed without a fresh page.
  Type(page, FieldId::FinalEdit, "4.1");
  page.Calculate();
  EXPECT_TRUE(Messages(page).empty());
  EXPECT_TRUE(page.Form().SaveEnabled());

  page.Clear(FieldId::GearEdit1);
  page.Calculate();
  const std::vector<PageMessage> refused = Messages(page);
  ASSERT_FALSE(refused.empty());
  EXPECT_TRUE(refused[0].warning);
  // rfind with position 0 can match only at the very start, so this tests a prefix. The rest of
  // the message may vary.
  EXPECT_EQ(refused[0].text.rfind(kMissingDataWarning, 0), 0u);
}

TEST(Page, StartsFromWhatTheBrowserKeptAsTheWindowFromRatioKitIni) {
  Reference closed;
  FormCreate(closed.form, {"-test2"}, "");
  // Switches away from the unit the form started in, so the stored text holds a choice that a page
  // ignoring it would not show.
  closed.form.PickUnitItem(kImperialItem);
  const std::string stored = ClosedSettingsText(closed.form);

  Page page;
  page.StartUp("", stored);
  Reference read;
  StartUpFromText(read.form, IniText(stored));
  EXPECT_EQ(FormState(page.Form()), FormState(read.form));
  EXPECT_TRUE(Messages(page).empty());
  // What it keeps is what a close writes over what was kept.
  EXPECT_EQ(page.StoredSettings(stored), ClosedSettingsText(read.form, stored));

  // A test switch takes the stored unit choice only, as the window's does.
  Page test1;
  // The stored text came from -test2 in imperial units. The page must end up imperial but with the
  // final drive of -test1, which proves that the unit is taken and the stored inputs are not.
  test1.StartUp("-test1", stored);
  EXPECT_FALSE(test1.Form().MetricUnits());
  EXPECT_EQ(test1.Form().FinalEdit().Text(), "3.650");

  Page faulty;
  faulty.StartUp("", "[Defaults]\r\nFinal=" + std::string(400, '9') +
                         "\r\nTyreDiam=22.50\r\nGear1=3.462\r\nGear2=1.950\r\n");
  const std::vector<PageMessage> messages = Messages(faulty);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Unable to load Final from RatioKit.ini (kept by this browser): Floating point "
            "overflow.");
  // One value that cannot be loaded costs only itself: Gear1, which comes after the faulty Final
  // in the text, is still read.
  EXPECT_EQ(faulty.Form().GearEdit(1).Text(), "3.462");
}

TEST(Page, OpensSavesAndSharesSetupsAsTheWindow) {
  Page page;
  page.StartUp("-test1", "");
  // Gives the page a report first, so that the empty result lines after opening show that opening
  // a setup clears it.
  page.Calculate();
  ASSERT_TRUE(page.OpenSetup("track.ini", kTrack));
  // The current name comes from the Name entry in the file's [Setup] section, while the caption
  // shows the file's own name, track.ini.
  EXPECT_EQ(page.CurrentName(), "Track");
  EXPECT_EQ(page.Form().Caption(), "RatioKit  v2.0.0.1 - track.ini");
  EXPECT_TRUE(page.Form().ResultLines().empty());
  Reference opened;
  ASSERT_TRUE(OpenSetup(opened.form, SetupFromBytes("track.ini", kTrack), "track.ini").Ok());
  EXPECT_EQ(FormState(page.Form()).substr(0, 2000), FormState(opened.form).substr(0, 2000));

  // Saving names the setup after the file without its extension, and that name and the new caption
  // apply to the page from then on. The expected bytes come from the reference form, which was
  // opened from the same setup.
  const std::string saved = page.SaveSetup("hill climb.ini");
  EXPECT_EQ(saved, SetupFileText(opened.form, "hill climb"));
  EXPECT_EQ(page.CurrentName(), "hill climb");
  EXPECT_EQ(page.Form().Caption(), "RatioKit  v2.0.0.1 - hill climb.ini");
  EXPECT_EQ(page.SharedSetup(), saved);

  // Refused whole, with the file's name and the reason in the error box.
  const std::string before = FormState(page.Form());
  EXPECT_FALSE(page.OpenSetup("notes.ini", "[Main]\r\nMetric=0\r\n"));
  // The refused file has Metric=0, so comparing the whole state also shows that its unit was not
  // taken before the missing section was noticed.
  EXPECT_EQ(FormState(page.Form()), before);
  const std::vector<PageMessage> messages = Messages(page);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Unable to open notes.ini: it has no [Defaults] section, so it is no RatioKit setup.");
}

TEST(Page, ComparesWithASecondSetupInTheReportsUnit) {
  Page page;
  page.StartUp("-test1", "");
  // A second setup can be chosen before there is a report. The page keeps it and shows a prompt
  // until Calculate gives it something to compare with.
  ASSERT_TRUE(page.CompareWith("track.ini", kTrack));
  EXPECT_EQ(page.ComparisonText(),
            std::vector<std::string>{"Press Calculate to compare with Track."});
  page.Calculate();
  Reference a;
  FormCreate(a.form, {"-test1"}, "");
  a.form.CalcBtnClick();
  std::string message;
  // The same second setup loaded without the page, in the unit of A's report, so the page's table
  // can be checked in full against Compare.
  const auto b = SecondSetup::LoadIn({"track.ini", kTrack}, true, message);
  ASSERT_TRUE(b) << message;
  EXPECT_EQ(page.ComparisonText(), ComparisonLines(*Compare(a.form, *b, "Current setup")));
  // B dashed in the chart, and named in its legend with A.
  const std::string chart = page.GearChartSvg(800, 480, false);
  EXPECT_NE(chart.find("B: Track"), std::string::npos);
  EXPECT_NE(chart.find("A: Current setup"), std::string::npos);

  // B follows A's unit.
  page.PickUnit(kImperialItem);
  page.Calculate();
  const std::vector<std::string> imperial = page.ComparisonText();
  // Ends the test here if the table is missing, since the lines below index it directly.
  ASSERT_GT(imperial.size(), 2u);
  // The unit was switched since start-up: A's inputs are not those it started with.
  EXPECT_EQ(imperial[0], "A: Current setup (changed)");
  EXPECT_EQ(imperial[1], "B: Track");
  EXPECT_NE(std::find(imperial.begin(), imperial.end(), "Inputs that differ"), imperial.end());

  page.ClearComparison();
  EXPECT_TRUE(page.ComparisonText().empty());
  // Clearing has to reach the chart as well as the table, as the legend named the setup before.
  EXPECT_EQ(page.GearChartSvg(800, 480, false).find("B: Track"), std::string::npos);

  // B without a complete report is refused with its reason.
  EXPECT_FALSE(page.CompareWith("empty.ini", "[Defaults]\r\nFinal=3.9\r\n"));
  const std::vector<PageMessage> messages = Messages(page);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.rfind("Unable to compare with empty.ini: ", 0), 0u)
      << messages[0].text;
  // The earlier comparison was cleared above, so a null here means that the refused setup was not
  // kept.
  EXPECT_EQ(page.B(), nullptr);

  // Held, A goes by its name again until its inputs change.
  ASSERT_TRUE(page.HoldForComparison("Held 10:00:00"));
  // Holding copies the present inputs as the second setup and makes them the new starting point
  // for A, so "(changed)" disappears although the unit is still the switched one.
  EXPECT_EQ(page.ComparisonText()[0], "A: Current setup");
  EXPECT_EQ(page.ComparisonText()[1], "B: Held 10:00:00");
  Type(page, FieldId::FinalEdit, "4.1");
  page.Calculate();
  EXPECT_EQ(page.ComparisonText()[0], "A: Current setup (changed)");
  // Save Report and Copy Report carry the comparison after the report.
  EXPECT_EQ(page.ReportFile(), ReportFileBytes(page.Form(), page.ComparisonText()));
  // The copied text ends its lines with a bare newline, which the search includes so that the
  // whole name is matched.
  EXPECT_NE(page.ReportCopy().find("B: Held 10:00:00\n"), std::string::npos);
}

// What ratiokit-report prints for `args`.
std::string CommandOutput(const std::vector<std::string>& args) {
  // What the command writes to err is dropped and its result is not looked at. A command that
  // refuses its arguments therefore shows up as output that differs from the page's.
  std::ostringstream out, err;
  RunReportCommand(args, out, err);
  return out.str();
}

// Every line gets a newline, the last one too, and no lines give an empty string. Callers add a
// single "\n" between two blocks to get the blank line the command prints there.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Page, TheCarsFiguresAreTheCommands) {
  Page page;
  page.StartUp("-test1", "");
  // Crr is first refused with "-1" and then left empty, which is accepted and clears the refusal.
  // The page then has no Crr of its own, so the command line below passes none either.
  const struct {
    CarField field;
    const char* text;
    bool refused;
  } fields[] = {
      {CarField::Mass, "950", false},
      {CarField::Cd, "0.34", false},
      {CarField::FrontalArea, "1.9", false},
      {CarField::Crr, "-1", true},
      {CarField::Crr, "", false},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.text);
    const std::string refusal = page.LeaveCarField(f.field, f.text);
    EXPECT_EQ(refusal.empty(), !f.refused) << refusal;
    // The refusal LeaveCarField returns is also kept by the car for as long as the field stays
    // wrong. An empty text means that the value was taken.
    EXPECT_EQ(page.Car().Refusal(f.field), refusal);
  }
  // A block as a spreadsheet copies it: a heading, tabs between the cells.
  page.PasteCurve("RPM\tTorque\n1000\t90\n2500\t120\n4000\t135\n5500\t130\n6500\t115\n");
  // Five rows from six pasted lines: the heading is left out and does not count as a refused row.
  EXPECT_EQ(page.Car().RowCount(), 5);
  EXPECT_EQ(page.Car().CurveRefusal(), "");
  EXPECT_TRUE(page.PerformanceText().empty()) << "no figures before Calculate";
  page.Calculate();

  // The same car and curve as arguments. A value changed in the fields or the pasted block above
  // has to be changed here too, or the outputs part.
  const std::vector<std::string> car = {"--test1",
                                        "--torque-curve",
                                        "1000:90,2500:120,4000:135,5500:130,6500:115",
                                        "--mass",
                                        "950",
                                        "--cd",
                                        "0.34",
                                        "--frontal-area",
                                        "1.9"};
  std::vector<std::string> performance = car;
  performance.push_back("--performance");
  const std::string report = Joined(page.Form().ResultLines());
  EXPECT_EQ(report + "\n" + Joined(page.PerformanceText()), CommandOutput(performance));
  EXPECT_NE(page.PerformanceSvg(800, 900, false).find("<svg"), std::string::npos);

  // Kept with the inputs, and back at the next start; in imperial units the fields follow.
  const std::string stored = page.StoredSettings("");
  EXPECT_NE(stored.find("[Car]"), std::string::npos);
  Page again;
  // Started without a test switch, so that the stored inputs are read and not just the unit.
  again.StartUp("", stored);
  EXPECT_EQ(again.Car().Text(CarField::Mass), "950");
  again.PickUnit(kImperialItem);
  EXPECT_EQ(again.Car().Unit(CarField::Mass), "lb");
  // The figure is converted along with its unit: 950 kg is about 2094 lb.
  EXPECT_NE(again.Car().Text(CarField::Mass), "950");

  // A model that cannot run says why in place of the figures.
  page.LeaveCarField(CarField::Mass, "");
  page.Calculate();
  // One line, naming the missing field, stands where the figures were; the index below depends on
  // it.
  ASSERT_EQ(page.PerformanceText().size(), 1u);
  EXPECT_NE(page.PerformanceText()[0].find("Mass"), std::string::npos) << page.PerformanceText()[0];
}

// -test1 with a car and an engine, as the Car and Engine fields take them.
constexpr const char* kCurve = "1000:90,2500:120,4000:135,5500:130,6500:115";
// An empty mass makes a car that is entered but cannot run, which is not the same as no car at
// all. The pasted block must hold the same points as kCurve, since the tests pass that to the
// command for comparison.
void EnterCar(Page& page, std::string_view mass) {
  page.LeaveCarField(CarField::Mass, mass);
  page.LeaveCarField(CarField::Cd, "0.34");
  page.LeaveCarField(CarField::FrontalArea, "1.9");
  page.PasteCurve("1000\t90\n2500\t120\n4000\t135\n5500\t130\n6500\t115\n");
}

TEST(Page, ComparesTheCarsFiguresAsTheCommandDoes) {
  // B's setup: the track's gears with a car of its own, one that cannot run, or none (B
  // then runs on A's car).
  const auto setupOf = [](std::string_view mass, bool car) {
    // Each setup is made on a page of its own and returned as file text, so nothing but that text
    // carries over into the comparison.
    Page b;
    b.StartUp("", "");
    EXPECT_TRUE(b.OpenSetup("track.ini", kTrack));
    if (car) EnterCar(b, mass);
    // The file's name gives the setup its name "b", which is what the legend check below looks
    // for.
    return b.SaveSetup("b.ini");
  };
  const struct {
    const char* name;
    std::string setup;
    bool runs;  // B's figures are there to compare
  } cases[] = {
      {"own car", setupOf("1200", true), true},
      {"A's car", setupOf("", false), true},
      {"no mass", setupOf("", true), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The car kept from the last visit, so that A is the setup it started with, as the
    // command's A always is.
    Page last;
    last.StartUp("-test1", "");
    EnterCar(last, "950");
    Page page;
    // Entering the car on this page instead would change A's inputs after start-up, and the table
    // would head it "(changed)", which the command's output does not have.
    page.StartUp("-test1", last.StoredSettings(""));
    page.Calculate();
    ASSERT_TRUE(page.CompareWith("b.ini", c.setup));

    MemoryFileSystem files;
    // The command reads the second setup by name from memory, with the same text the page was
    // given, so no file on disk is needed.
    files.Put("b.ini", c.setup);
    std::ostringstream out, err;
    std::istringstream in;
    RunReportCommand({"--test1", "--torque-curve", kCurve, "--mass", "950", "--cd", "0.34",
                      "--frontal-area", "1.9", "--compare", "b.ini", "--performance"},
                     out, err, in, files);

    // The page shows the run's comparison after the table; the command prints A's figures
    // between them.
    std::vector<std::string> table = page.ComparisonText();
    const auto run = std::find_if(table.begin(), table.end(), [](const std::string& line) {
      return line.rfind("Performance compared with ", 0) == 0;
    });
    EXPECT_EQ(run != table.end(), c.runs);
    // Copied before the erase below, which invalidates the iterator. When no such line was found
    // the range is empty.
    std::vector<std::string> runLines(run, table.end());
    // Starts one line early to drop the blank line between the table and the run's comparison as
    // well. Without the check, a table that has no such part would lose its last line.
    if (run != table.end()) table.erase(run - 1, table.end());
    std::vector<std::string> performance = page.PerformanceText();
    if (!c.runs) {
      // Why B has none follows A's figures; the command tells it on stderr.
      ASSERT_GE(performance.size(), 2u);
      EXPECT_EQ(performance.back().rfind("B: Mass", 0), 0u) << performance.back();
      EXPECT_NE(err.str().find("--compare b: "), std::string::npos) << err.str();
      // Removes the reason and the line before it, leaving A's figures as the command prints them.
      performance.resize(performance.size() - 2);
    }
    // Puts the page's pieces into the command's order: the report, the table, A's figures and, if
    // the second car runs, the comparison of the runs, with a blank line between each.
    std::string shown =
        Joined(page.Form().ResultLines()) + "\n" + Joined(table) + "\n" + Joined(performance);
    if (c.runs) shown += "\n" + Joined(runLines);
    EXPECT_EQ(shown, out.str());

    // B dashed over A in the car's charts, each named in the legend.
    const std::string chart = page.PerformanceSvg(800, 900, false);
    EXPECT_EQ(chart.find("B: b") != std::string::npos, c.runs);
    // The legend names A only when there is a second curve to tell it from.
    EXPECT_EQ(chart.find("A: Current setup") != std::string::npos, c.runs);

    // Without B the charts and the figures are A's alone again.
    page.ClearComparison();
    EXPECT_TRUE(page.ComparisonText().empty());
    EXPECT_EQ(page.PerformanceSvg(800, 900, false).find("B: b"), std::string::npos);
  }
}

TEST(Page, TheCarsFiguresFollowTheCarAsItIsEdited) {
  Page page;
  page.StartUp("-test1", "");
  EnterCar(page, "950");
  page.Calculate();
  const std::vector<std::string> light = page.PerformanceText();
  page.LeaveCarField(CarField::Mass, "1400");
  // Calculate is not called again: the figures are worked out from the car as it now stands. Going
  // back to 950 must give the first text exactly, so nothing of the heavier car may linger.
  EXPECT_NE(page.PerformanceText(), light);
  page.LeaveCarField(CarField::Mass, "950");
  EXPECT_EQ(page.PerformanceText(), light);
}

TEST(Page, BestFinalDriveSearchesAShareAtATimeAsTheCommandDoes) {
  Page page;
  page.StartUp("-test1", "");
  // Without a report there is nothing to search from. The call returns false and the reason is
  // left in the status line.
  EXPECT_FALSE(page.StartSearch({}));
  EXPECT_EQ(page.SearchStatusLine(), "Press Calculate first.");
  EnterCar(page, "950");
  page.Calculate();
  // Taken once before the loop, because a search leaves the form's report as it is. Only using a
  // row changes the form.
  const std::string report = Joined(page.Form().ResultLines());
  const std::vector<std::string> car = {"--test1", "--torque-curve", kCurve,   "--mass",
                                        "950",     "--cd",           "0.34",   "--frontal-area",
                                        "1.9",     "--solve-range",  "3.5:3.6"};
  const struct {
    // The goal, the cruising speed and engine speed, the two ends of the final drive range, and
    // whether gear sets are searched too. The cruise case, 110 at 3000, matches cruise=110@3000,
    // and the range matches --solve-range.
    SearchChoice choice;
    std::vector<std::string> solve;
  } cases[] = {
      {{FinalDriveGoal::ToSpeed, "", "", "3.5", "3.6", false},
       {"--solve", "final-drive", "--for", "100"}},
      {{FinalDriveGoal::Cruise, "110", "3000", "3.5", "3.6", false},
       {"--solve", "final-drive", "--for", "cruise=110@3000"}},
      {{FinalDriveGoal::OverDistance, "", "", "3.5", "3.6", true},
       {"--solve", "gear-set", "--for", "400m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.solve.back());
    ASSERT_TRUE(page.StartSearch(c.choice)) << page.SearchStatusLine();
    EXPECT_EQ(page.SearchStatusLine(), "Searching...");
    EXPECT_FALSE(page.StartSearch(c.choice)) << "one search at a time";
    int steps = 0;
    // SearchStep does a limited share and returns true once the search is done, so a caller can
    // show progress between calls. The counter sees only the calls that did not finish.
    while (!page.SearchStep(10)) {
      ++steps;
      EXPECT_TRUE(page.Searching());
    }
    // A search over final drives alone ends within its first step, leaving the count at 0. With
    // gear sets it must take more than one.
    EXPECT_EQ(steps > 0, c.choice.gearSets);
    ASSERT_TRUE(page.SearchFound());
    EXPECT_EQ(page.SearchProgress(), 1);
    EXPECT_EQ(page.SearchStatusLine(), SearchStatus(page.SearchFound()->texts));
    std::vector<std::string> args = car;
    args.insert(args.end(), c.solve.begin(), c.solve.end());
    EXPECT_EQ(report + "\n" + Joined(SolveLines(page.SearchFound()->texts)), CommandOutput(args));
  }

  // Use puts the best gear set and its final drive into the form.
  const SolveRowTexts best = page.SearchFound()->texts.rows[0];
  // The row is an index into the answer just found, so this has to come before another search is
  // started.
  page.UseSearchRow(0);
  EXPECT_EQ(page.Form().GearSetName(), best.gearSet);
  EXPECT_EQ(page.Form().FinalEdit().Text(), best.finalDrive);

  // Cancelled, the search leaves no answer.
  ASSERT_TRUE(page.StartSearch({FinalDriveGoal::TopSpeed, "", "", "2", "6", true}));
  // A wide range over the gear sets with the smallest share must leave the search unfinished, or
  // there would be nothing to cancel.
  EXPECT_FALSE(page.SearchStep(1));
  EXPECT_GT(page.SearchProgress(), 0);
  page.CancelSearch();
  EXPECT_EQ(page.SearchProgress(), 0);
  EXPECT_FALSE(page.Searching());
  // The answer of the earlier, finished search is not brought back either.
  EXPECT_FALSE(page.SearchFound());
  EXPECT_EQ(page.SearchStatusLine(), "Cancelled.");
}

TEST(Page, VariantsAreTheCommandsAndFollowTheCar) {
  Page page;
  page.StartUp("-test1", "");
  // An empty text and a lone space both count as no value, so the request ends with a prompt and
  // no table.
  page.ShowVariants(VariedInput::FinalDrive, {"", " "});
  EXPECT_FALSE(page.Variants());
  EXPECT_EQ(page.VariantsStatus(), "Type a value or more to compare.");
  EnterCar(page, "950");
  page.Calculate();
  const std::vector<std::string> car = {"--test1", "--torque-curve", kCurve, "--mass",
                                        "950",     "--cd",           "0.34", "--frontal-area",
                                        "1.9"};
  // Blank values are skipped and spaces around a value are dropped: " 3.9", "", "4.1 " and "4.375"
  // match final=3.9,4.1,4.375. The space inside "195/55 R15" stays.
  const struct {
    VariedInput what;
    std::vector<std::string> values;
    const char* vary;
  } cases[] = {
      {VariedInput::FinalDrive, {" 3.9", "", "4.1 ", "4.375"}, "final=3.9,4.1,4.375"},
      {VariedInput::Tyre, {"185/60R14", "195/55 R15"}, "tyre=185/60R14,195/55 R15"},
      {VariedInput::RpmLimit, {"7000"}, "rev-limit=7000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vary);
    page.ShowVariants(c.what, c.values);
    ASSERT_TRUE(page.Variants()) << page.VariantsStatus();
    EXPECT_EQ(page.VariantsStatus(), "");
    std::vector<std::string> args = car;
    args.insert(args.end(), {"--vary", c.vary});
    EXPECT_EQ(Joined(page.Form().ResultLines()) + "\n" + Joined(VariantLines(*page.Variants())),
              CommandOutput(args));
  }
  // Made again when the car changes.
  const std::vector<std::string> light = VariantLines(*page.Variants());
  page.LeaveCarField(CarField::Mass, "1400");
  // ShowVariants is not called again: the page remembers what was asked for and works it out for
  // the heavier car.
  EXPECT_NE(VariantLines(*page.Variants()), light);
}

TEST(PageState, HoldsWhatEveryControlShowsAndTheBoxesOnce) {
  Page page;
  page.StartUp("-test2", "");
  page.Calculate();
  // Emptying first gear makes the second Calculate raise a warning, so the state has one message
  // to carry. The report of the first Calculate is what keeps saving enabled.
  page.Clear(FieldId::GearEdit1);
  page.Calculate();
  // The second argument is the outcome of the last key, passed through so that the caret can be
  // put back; its position 2 is read again below.
  const json state = json::parse(PageStateJson(page, {true, {2, 2, 0}}));
  ASSERT_EQ(state["fields"].size(), kFieldCount);
  for (const FieldId id : AllFields()) {
    // The fields are listed in the order of FieldId, so the id's number is the index into the
    // array.
    const json& field = state["fields"][static_cast<std::size_t>(id)];
    EXPECT_EQ(field["id"], page.Form().Field(id).Name());
    EXPECT_EQ(field["text"], page.Form().Field(id).Text());
    EXPECT_EQ(field["readOnly"], page.Form().Field(id).ReadOnly());
  }
  std::string results;
  for (const std::string& line : page.Form().ResultLines()) results += line + "\n";
  EXPECT_EQ(state["results"], results);
  EXPECT_EQ(state["gearRows"], 6);
  EXPECT_EQ(state["saveEnabled"], true);
  EXPECT_EQ(state["key"]["position"], 2);
  ASSERT_EQ(state["messages"].size(), 1u);
  EXPECT_EQ(state["messages"][0]["warning"], true);
  // Taken: the next state has none.
  EXPECT_TRUE(json::parse(PageStateJson(page, {}))["messages"].empty());
}

TEST(PageState, SearchListsGearSetsThatAPickApplies) {
  // Letter case does not matter: "w58" finds the name written with a capital W.
  const json found = json::parse(GearSetSearchJson("w58"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["name"], "Toyota W58 Standard");
  EXPECT_EQ(found[0]["path"], "Toyota/Gearboxes/W58 5 Spd");
  Page page;
  page.StartUp("-test1", "");
  // The search result carries the row to hand back here, which is an index into the whole
  // catalogue and not into the list found.
  page.PickGearSet(found[0]["row"]);
  EXPECT_EQ(page.Form().GearSetName(), "Toyota W58 Standard");
  EXPECT_EQ(page.Form().GearEdit(5).Text(), "0.783");
  EXPECT_EQ(found[0]["ratios"][4], "0.783");
  // A row that is not there changes nothing.
  page.PickGearSet(GearSetCatalogue().size());
  // The size of the catalogue is one past its last row, the smallest index that does not exist.
  EXPECT_EQ(page.Form().GearSetName(), "Toyota W58 Standard");
  // A blank search lists nothing, rather than the whole catalogue.
  EXPECT_TRUE(json::parse(GearSetSearchJson(" ")).empty());
}

}  // namespace
}  // namespace ratiokit
