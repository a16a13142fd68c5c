/*
 * Types a known set of ratios, tyre and RPM limit into the form logic, presses Calculate and
 * checks the report lines, the chart bars, the warnings and the focus that come out. A recording
 * view stands in for the window, so no GUI is needed. Most tests start from the same typed inputs
 * and spoil or add one thing before calculating. The report has three parts in fixed order: gear
 * table, speed ladder and RPM drop table. Refused input is told apart from arithmetic that fails
 * halfway, because the two leave different things behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

using testing::RecordingView;
using testing::TypeTest1;
using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each TEST_F, so the warnings and focus moves recorded in
// `view` start empty. Tests that loop over cases make their own view and form for the same reason.
class Calculate : public ::testing::Test {
 protected:
  // The end is cut to the report's length but the start is not, so `from` must not lie beyond the
  // last line. Asking for more than a table has is useful: Slice(dropAt, 10) against the six lines
  // of kTest1DropTable also proves that nothing follows them.
  Lines Slice(std::size_t from, std::size_t count) const {
    const auto& l = form.ResultLines();
    return Lines(l.begin() + static_cast<long>(from),
                 l.begin() + static_cast<long>(std::min(l.size(), from + count)));
  }
  // Index of the first line equal to `text`.
  std::size_t Find(const std::string& text) const {
    // Without a match the result is the number of lines, an index past the end. Tests therefore
    // assert on it before they index with it.
    const auto& l = form.ResultLines();
    return static_cast<std::size_t>(std::find(l.begin(), l.end(), text) - l.begin());
  }
  // Must stay above `form`, which is built with a reference to it: members are built in the order
  // they are declared and destroyed in reverse.
  RecordingView view;
  MainFormLogic form{view};
};

// The last column is the speed per 1000 RPM times the limit in thousands, rounded: 8.70 x 6.5 =
// 56.55 gives 57. The empty string is the blank line that closes the table, which makes eight
// lines in all.
const Lines kTest1GearTable = {
    "Gear   Km/h per 1000 RPM  Km/h @6500 RPM", "----------------------------------------",
    "  1         8.70                57",       "  2        15.44               100",
    "  3        21.62               141",       "  4        28.38               184",
    "  5        34.30               223",       "",
};

// Four heading lines and the first six speeds. A cell stays blank once the gear would pass the
// limit: 1st gear turns 5748 RPM at 50 km/h and would need about 6898 at 60, more than 6500.
const Lines kTest1LadderStart = {
    "Km/h             RPM (in Gears)",
    "-------------------------------------------------",
    "           1        2        3        4        5        ",
    "-------------------------------------------------",
    "  10     1150      648      463      352      292",
    "  20     2299     1295      925      705      583",
    "  30     3449     1943     1388     1057      875",
    "  40     4599     2590     1850     1409     1166",
    "  50     5748     3238     2313     1762     1458",
    "  60              3885     2776     2114     1749",
};

// The two figures of a row add up to the change speed: 3661 + 2839 = 6500. No blank line follows,
// as this table ends the report.
const Lines kTest1DropTable = {
    "Gear Change     RPM drop (change @6500)", "---------------------------------------",
    "  1 -> 2            -2839 (to 3661)",     "  2 -> 3            -1857 (to 4643)",
    "  3 -> 4            -1549 (to 4951)",     "  4 -> 5            -1121 (to 5379)",
};

// Checks the whole path of a good calculation: the text of the three tables, where each begins,
// what the view was given, and that saving is now possible.
TEST_F(Calculate, Test1ReportReadsAsTheWorkedExample) {
  TypeTest1(form);
  form.CalcBtnClick();
  EXPECT_TRUE(view.warnings.empty());
  EXPECT_EQ(form.GearCount(), 5);
  EXPECT_EQ(Slice(0, 8), kTest1GearTable);
  EXPECT_EQ(Slice(8, 10), kTest1LadderStart);
  // 22 ladder rows, the last at 220 km/h with only the top gear below the limit.
  const std::size_t dropAt = Find(kTest1DropTable[0]);
  // 8 lines of gear table, 4 of ladder heading, 22 speeds and 1 blank line put the drop table at
  // index 35. The assertion is fatal because the lines below index backwards from here.
  ASSERT_EQ(dropAt, 8u + 4 + 22 + 1);
  // The ladder stops at 220 km/h because the top gear turns 6415 RPM there and would need about
  // 6706 at 230, past the limit. The spaces are the blank cells of the four lower gears.
  EXPECT_EQ(form.ResultLines()[dropAt - 2], " 220" + std::string(40, ' ') + " 6415");
  EXPECT_EQ(form.ResultLines()[dropAt - 1], "");
  EXPECT_EQ(Slice(dropAt, 10), kTest1DropTable);
  EXPECT_EQ(form.ResultLines().size(), dropAt + kTest1DropTable.size());
  EXPECT_EQ(form.ResultLineCount(), static_cast<int>(form.ResultLines().size()));
  // The view must have received the same lines the form keeps, since the form's own list is what
  // the other checks read.
  EXPECT_EQ(view.shown, form.ResultLines());
  EXPECT_EQ(view.caretToStart, 1);
  EXPECT_TRUE(form.SaveEnabled());
  ASSERT_EQ(view.bars.size(), 5u);
  EXPECT_EQ(view.bars[0].label, "1st");
  EXPECT_EQ(view.bars[0].value, 3.462);
  EXPECT_EQ(view.bars[4].label, "5th");
}

// A peak power adds a column to the gear table and one to the drop table, worked out at 5500 RPM
// beside the one at the limit. For 1st gear 8.70 x 5.5 = 47.85 gives 48, and the change to 2nd
// falls to 5500 x 3661 / 6500, about 3098.
TEST_F(Calculate, Test1WithPeakPower) {
  TypeTest1(form);
  form.EnterField(FieldId::MaxEdit, "5500");
  form.CalcBtnClick();
  const Lines gearTable = {
      "Gear   Km/h per 1000 RPM  Km/h @5500 RPM  Km/h @6500 RPM",
      std::string(56, '-'),
      "  1         8.70                48              57",
      "  2        15.44                85             100",
      "  3        21.62               119             141",
      "  4        28.38               156             184",
      "  5        34.30               189             223",
      "",
  };
  EXPECT_EQ(Slice(0, 8), gearTable);
  const Lines drop = {
      "Gear Change  RPM drop (change @5500)  RPM drop (change @6500)",
      std::string(61, '-'),
      "  1 -> 2         -2402 (to 3098)          -2839 (to 3661)",
      "  2 -> 3         -1571 (to 3929)          -1857 (to 4643)",
      "  3 -> 4         -1311 (to 4189)          -1549 (to 4951)",
      "  4 -> 5         -949 (to 4551)          -1121 (to 5379)",
  };
  const std::size_t dropAt = Find(drop[0]);
  // A title that is not found gives the line count, so this stops the test before it compares an
  // empty slice.
  ASSERT_LT(dropAt, form.ResultLines().size());
  EXPECT_EQ(Slice(dropAt, 10), drop);
}

// The same inputs read in miles: 8.70 km/h becomes 5.41 mph, and the ladder climbs in steps of 5
// instead of 10.
TEST_F(Calculate, Test1InImperialUnits) {
  TypeTest1(form);
  form.PickUnitItem(1);
  form.CalcBtnClick();
  EXPECT_EQ(form.ResultLines()[0], "Gear   Mph per 1000 RPM   Mph @6500 RPM");
  EXPECT_EQ(form.ResultLines()[1], std::string(40, '-'));
  EXPECT_EQ(form.ResultLines()[2], "  1         5.41                35");
  EXPECT_EQ(form.ResultLines()[8], " Mph" + std::string(13, ' ') + "RPM (in Gears)");
  // Index 12 is the first ladder row: 8 lines of gear table and 4 of heading come before it, as in
  // metric units.
  EXPECT_EQ(form.ResultLines()[12], "   5      925      521      372      283      235");
  const std::size_t dropAt = Find(kTest1DropTable[0]);
  // 27 steps of 5 mph end at 135, where the top gear turns 6334 RPM. At 140 it would need about
  // 6569, beyond the limit.
  ASSERT_EQ(dropAt, 8u + 4 + 27 + 1);
  EXPECT_EQ(form.ResultLines()[dropAt - 2], " 135" + std::string(40, ' ') + " 6334");
  // The drop table does not depend on the units.
  EXPECT_EQ(Slice(dropAt, 10), kTest1DropTable);
}

// More nines than the extended format reaches.
const std::string kBeyondAnyReal(5000, '9');

// Every input the tables need, in the window's reading order: the first one wrong is named
// on a line of its own and takes the focus; the last report stays as it was.
TEST_F(Calculate, InputCheckNamesTheFirstFieldItCannotTake) {
  // `entries` are typed in order over the Test1 inputs, then `field` must take the focus and
  // `reason` must close the warning. `name` appears in the output when a case fails.
  struct Case {
    const char* name;
    std::vector<std::pair<FieldId, const char*>> entries;
    FieldId field;
    const char* reason;
  };
  // Rows about the diameter or circumference empty the tyre width first, so that the complete size
  // typed by Test1 no longer stands. A number out of range is quoted in the reason: one of 19
  // digits in full, one of 30 or more cut to its first four digits and dots. The pointer from
  // kBeyondAnyReal.c_str() stays good because that string lives as long as the program.
  const Case cases[] = {
      {"no final drive",
       {{FieldId::FinalEdit, ""}},
       FieldId::FinalEdit,
       "Final Gear Ratio is empty."},
      {"negative final drive",
       {{FieldId::FinalEdit, "-3.650"}},
       FieldId::FinalEdit,
       "Final Gear Ratio must be more than 0."},
      {"no RPM limit", {{FieldId::RevEdit, ""}}, FieldId::RevEdit, "RPM Limit is empty."},
      {"zero RPM limit typed, the focus still in the field",
       {},
       FieldId::RevEdit,
       "RPM Limit must be more than 0."},
      {"negative RPM limit",
       {{FieldId::RevEdit, "-6500"}},
       FieldId::RevEdit,
       "RPM Limit must be more than 0."},
      {"negative peak power",
       {{FieldId::MaxEdit, "-5500"}},
       FieldId::MaxEdit,
       "Max. Power must be more than 0."},
      {"no tyre",
       {{FieldId::TSWidthEdit, ""},
        {FieldId::TSAspectEdit, ""},
        {FieldId::TSDiamEdit, ""},
        {FieldId::TDiamEdit, ""}},
       FieldId::TSWidthEdit,
       "Tyre is empty."},
      {"a size without its rim",
       {{FieldId::TSDiamEdit, ""}, {FieldId::TDiamEdit, ""}},
       FieldId::TSDiamEdit,
       "Rim diameter is empty."},
      {"a negative width",
       {{FieldId::TSWidthEdit, "-175"}},
       FieldId::TSWidthEdit,
       "Tyre width must be more than 0."},
      {"a negative diameter",
       {{FieldId::TSWidthEdit, ""}, {FieldId::TDiamEdit, "-583.10"}},
       FieldId::TDiamEdit,
       "Tyre diameter must be more than 0."},
      // The diameter follows a circumference typed: the one typed is named.
      {"a negative circumference",
       {{FieldId::TSWidthEdit, ""}, {FieldId::TCircEdit, "-1831.86"}},
       FieldId::TCircEdit,
       "Tyre circumference must be more than 0."},
      {"a negative diameter after a circumference",
       {{FieldId::TSWidthEdit, ""}, {FieldId::TCircEdit, "1831.86"}, {FieldId::TDiamEdit, "-5"}},
       FieldId::TDiamEdit,
       "Tyre diameter must be more than 0."},
      {"no 1st gear", {{GearEditId(1), ""}}, GearEditId(1), "1st gear is empty."},
      {"a negative top gear",
       {{GearEditId(5), "-0.878"}},
       GearEditId(5),
       "5th gear must be more than 0."},
      {"a negative gear after a gap",
       {{GearEditId(4), ""}, {GearEditId(6), "-1"}},
       GearEditId(6),
       "6th gear must be more than 0."},
      {"a negative 8th gear",
       {{GearEditId(6), "0.8"}, {GearEditId(7), "0.7"}, {GearEditId(8), "-0.6"}},
       GearEditId(8),
       "8th gear must be more than 0."},
      {"a negative low range",
       {{FieldId::LowRangeEdit, "-2.5"}},
       FieldId::LowRangeEdit,
       "Low-range ratio must be more than 0."},
      // Leaving a field shows a zero as nothing and drops a number beyond its range; the
      // check names what was typed, and it never falls back on the tyre from before.
      {"zero RPM limit left",
       {{FieldId::RevEdit, "0"}},
       FieldId::RevEdit,
       "RPM Limit must be more than 0."},
      {"zero final drive left",
       {{FieldId::FinalEdit, "0.000"}},
       FieldId::FinalEdit,
       "Final Gear Ratio must be more than 0."},
      {"zero 1st gear left",
       {{GearEditId(1), "-0"}},
       GearEditId(1),
       "1st gear must be more than 0."},
      {"an RPM limit beyond the field",
       {{FieldId::RevEdit, "9999999999999999999"}},
       FieldId::RevEdit,
       "RPM Limit: 9999999999999999999 is beyond the field's range."},
      {"a peak power beyond the field",
       {{FieldId::MaxEdit, "9223372036854775808"}},
       FieldId::MaxEdit,
       "Max. Power: 9223372036854775808 is beyond the field's range."},
      {"a final drive beyond the field",
       {{FieldId::FinalEdit, kBeyondAnyReal.c_str()}},
       FieldId::FinalEdit,
       "Final Gear Ratio: 9999... is beyond the field's range."},
      {"a zero rim",
       {{FieldId::TSDiamEdit, "0"}},
       FieldId::TSDiamEdit,
       "Rim diameter must be more than 0."},
      {"a zero width",
       {{FieldId::TSWidthEdit, "000"}},
       FieldId::TSWidthEdit,
       "Tyre width must be more than 0."},
      {"an aspect beyond the field",
       {{FieldId::TSAspectEdit, "999999999999999999999999999999"}},
       FieldId::TSAspectEdit,
       "Tyre aspect ratio: 9999... is beyond the field's range."},
      {"a zero diameter",
       {{FieldId::TSWidthEdit, ""}, {FieldId::TDiamEdit, "0"}},
       FieldId::TDiamEdit,
       "Tyre diameter must be more than 0."},
      {"a zero circumference",
       {{FieldId::TSWidthEdit, ""}, {FieldId::TCircEdit, "0.00"}},
       FieldId::TCircEdit,
       "Tyre circumference must be more than 0."},
      // What was dropped is forgotten once the field is emptied, and a lone sign is no number.
      {"zero, then emptied",
       {{FieldId::RevEdit, "0"}, {FieldId::RevEdit, ""}},
       FieldId::RevEdit,
       "RPM Limit is empty."},
      {"a lone sign", {{FieldId::RevEdit, "-"}}, FieldId::RevEdit, "RPM Limit is empty."},
      // Reading order: the final drive comes before the RPM limit and the gears.
      {"several wrong",
       {{GearEditId(1), ""}, {FieldId::RevEdit, ""}, {FieldId::FinalEdit, "-1"}},
       FieldId::FinalEdit,
       "Final Gear Ratio must be more than 0."},
  };
  for (const auto& c : cases) {
    RecordingView v;
    MainFormLogic f(v);
    TypeTest1(f);
    // A good report has to exist before the inputs are spoiled, otherwise the checks that it
    // survives the refusal would prove nothing.
    f.CalcBtnClick();
    const Lines report = f.ResultLines();
    ASSERT_FALSE(v.bars.empty());
    for (const auto& [id, text] : c.entries) f.EnterField(id, text);
    // The row without entries stands for a 0 typed into the limit with the focus still there.
    // EditField puts the text in without leaving the field, whereas EnterField leaves it.
    if (c.entries.empty()) f.EditField(FieldId::RevEdit, "0");
    f.CalcBtnClick();
    // The list must hold exactly this one warning: the common heading, a line break and the reason
    // for the first wrong field, even where several are wrong.
    EXPECT_EQ(v.warnings, Lines{std::string(kMissingDataWarning) + "\n" + c.reason}) << c.name;
    EXPECT_EQ(v.focused, std::vector<FieldId>{c.field}) << c.name;
    // From here on the old result must be whole: lines, view, five bars, gear count and tables.
    // This holds as long as the inputs are checked before anything of the last report is cleared.
    EXPECT_EQ(f.ResultLines(), report) << c.name;
    EXPECT_EQ(v.shown, report) << c.name;
    EXPECT_EQ(v.bars.size(), 5u) << c.name;
    EXPECT_EQ(f.GearCount(), 5) << c.name;
    EXPECT_FALSE(f.Tables().Empty()) << c.name;
  }
}

TEST_F(Calculate, InputCheckTakesEveryWayOfGivingTheTyre) {
  // The empty row keeps the tyre size of Test1. The next two drop the width and give one figure
  // instead, and these describe the same tyre: 583.10 x pi = 1831.86.
  const std::vector<std::pair<FieldId, const char*>> tyres[] = {
      {},
      {{FieldId::TSWidthEdit, ""}, {FieldId::TDiamEdit, "583.10"}},
      {{FieldId::TSWidthEdit, ""}, {FieldId::TCircEdit, "1831.86"}},
      // A peak power is optional; given, it must be above zero, and it is.
      {{FieldId::MaxEdit, "5500"}},
  };
  for (const auto& entries : tyres) {
    RecordingView v;
    MainFormLogic f(v);
    TypeTest1(f);
    for (const auto& [id, text] : entries) f.EnterField(id, text);
    f.CalcBtnClick();
    EXPECT_TRUE(v.warnings.empty()) << (v.warnings.empty() ? "" : v.warnings[0]);
    EXPECT_FALSE(f.Tables().Empty());
  }
}

// Calculates on a form nobody has typed into. Several inputs are missing, and the final drive is
// named because it comes first in reading order. With no earlier report to keep, lines, bars and
// saving must stay off.
TEST_F(Calculate, ARefusalBeforeAnyReportLeavesNothingToSave) {
  form.CalcBtnClick();
  EXPECT_EQ(view.warnings,
            Lines{std::string(kMissingDataWarning) + "\nFinal Gear Ratio is empty."});
  EXPECT_TRUE(form.ResultLines().empty());
  EXPECT_TRUE(view.bars.empty());
  EXPECT_FALSE(form.SaveEnabled());
}

// These numbers fit their fields but not a signed 32-bit integer, so they get a warning of their
// own rather than the out-of-range reason. 4294967297 is 2^32 + 1 and would turn into 1 if cut to
// 32 bits; 2147483648 is one more than the largest signed value.
TEST_F(Calculate, RefusesRpmFiguresBeyondThirtyTwoBits) {
  TypeTest1(form);
  form.EnterField(FieldId::RevEdit, "4294967297");
  form.CalcBtnClick();
  EXPECT_EQ(view.warnings, Lines{kRpmRangeWarning});
  EXPECT_EQ(view.focused, std::vector<FieldId>{FieldId::RevEdit});
  // The limit is made good again so that the second refusal can come from the peak power alone.
  // The view keeps adding to its lists, which is why two warnings and two focus moves are expected
  // below.
  form.EnterField(FieldId::RevEdit, "6500");
  form.EnterField(FieldId::MaxEdit, "2147483648");
  form.CalcBtnClick();
  EXPECT_EQ(view.warnings, (Lines{kRpmRangeWarning, kRpmRangeWarning}));
  EXPECT_EQ(view.focused, (std::vector<FieldId>{FieldId::RevEdit, FieldId::MaxEdit}));
  EXPECT_TRUE(form.ResultLines().empty());
  EXPECT_FALSE(form.SaveEnabled());
}

// The number of ladder rows grows with the top speed, so inputs that are positive and within range
// can still ask for a huge report. Such a ladder must be refused before any of it is built.
TEST_F(Calculate, RefusesALadderThatWouldNotEnd) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing and convert to
    // one.
    void (*spoil)(MainFormLogic&);
  };
  // With a top gear of 0.001 the speed at 6500 RPM is near 195,700 km/h, or some 19,570 rows of 10
  // km/h. The limit in the last case is the largest signed 32-bit value, so it passes the RPM
  // range check and is stopped by the ladder check.
  const Case cases[] = {
      {"a top gear near zero", [](MainFormLogic& f) { f.EnterField(GearEditId(5), "0.001"); }},
      {"a tyre ten kilometres high",
       [](MainFormLogic& f) {
         // With the width emptied, the diameter typed next is the one that counts. It is in
         // millimetres, so 10000000 is ten kilometres.
         f.EnterField(FieldId::TSWidthEdit, "");
         f.EnterField(FieldId::TDiamEdit, "10000000");
       }},
      {"absurd limit", [](MainFormLogic& f) { f.EnterField(FieldId::RevEdit, "2147483647"); }},
  };
  for (const auto& c : cases) {
    RecordingView v;
    MainFormLogic f(v);
    TypeTest1(f);
    c.spoil(f);
    f.CalcBtnClick();
    EXPECT_EQ(v.warnings, Lines{kLadderWarning}) << c.name;
    // No report was made earlier in this loop, so anything found here would come from the refused
    // calculation itself.
    EXPECT_TRUE(v.shown.empty() && v.bars.empty()) << c.name;
    EXPECT_EQ(f.GearCount(), 0) << c.name;
    EXPECT_TRUE(f.Tables().Empty()) << c.name;
  }
}

// The longest ladder taken has 999 speeds; an RPM limit one higher would need the 1000th.
TEST_F(Calculate, TheLadderStopsShortOfItsThousandthSpeed) {
  // Runs one calculation on a form of its own, so that no try depends on the one before. An empty
  // warning list means the limit was taken.
  const auto calculate = [](int limit) {
    RecordingView v;
    MainFormLogic f(v);
    TypeTest1(f);
    f.EnterField(FieldId::RevEdit, std::to_string(limit));
    f.CalcBtnClick();
    return std::pair{v.warnings, f.Tables().ladder.size()};
  };
  // Bisects for the highest RPM limit the form accepts. `taken` is a limit known to work and
  // `refused` one known to fail, as the tests above show for both starting values. This relies on
  // the ladder getting no shorter as the limit rises.
  int taken = 6500, refused = 2147483647;
  while (refused - taken > 1) {
    // Written as a start plus half the distance because the plain sum of the two would overflow an
    // int: 6500 + 2147483647 is already too much.
    const int middle = taken + (refused - taken) / 2;
    (calculate(middle).first.empty() ? taken : refused) = middle;
  }
  // The two limits are now neighbours, so the last accepted ladder must be exactly full. 999 rows
  // of 10 km/h reach 9990 km/h, which this top gear does at about 291,000 RPM.
  EXPECT_EQ(calculate(taken), (std::pair{Lines{}, std::size_t{999}}));
  EXPECT_EQ(calculate(refused).first, Lines{kLadderWarning});
  // Ties the wording of the warning to the boundary just found, so that a change of one without
  // the other fails here.
  EXPECT_NE(std::string(kLadderWarning).find("1000 speeds or more"), std::string::npos);
}

// A fault in the middle of the report differs from a refusal: it comes out of CalcBtnClick as an
// exception, and what was written up to then stays visible, though it cannot be saved.
TEST_F(Calculate, ArithmeticFaultsKeepTheLinesWrittenSoFar) {
  TypeTest1(form);
  // A tyre no car has, but above zero: the speeds overflow the whole numbers.
  form.EnterField(FieldId::TSWidthEdit, "");
  // Above zero, so the input check lets it pass. At 6500 RPM 1st gear would do about 9.7e18 km/h,
  // more than the 9.2e18 a signed 64-bit integer can hold.
  form.EnterField(FieldId::TDiamEdit, "100000000000000000000");
  try {
    form.CalcBtnClick();
    // Reached only if nothing was thrown; it ends the test there. The try block is written out so
    // that the text of the exception can be checked too.
    FAIL() << "no fault";
  } catch (const UncheckedError& e) {
    EXPECT_STREQ(e.what(), kInvalidOperation);
  }
  const Lines written{"Gear   Km/h per 1000 RPM  Km/h @6500 RPM", std::string(40, '-')};
  // The title and its rule were written before the first row failed, so two lines remain and no
  // gear row.
  EXPECT_EQ(form.ResultLines(), written);
  EXPECT_EQ(form.ResultLineCount(), 2);
  // All five bars are present although the tables failed, so the chart must be filled before the
  // report reaches the fault.
  EXPECT_EQ(view.bars.size(), 5u);
  EXPECT_TRUE(form.Tables().Empty());
  EXPECT_FALSE(form.SaveEnabled());

  // A 1st gear of 0 typed in, the focus still in the field: refused, the lines stay.
  form.EditField(FieldId::GearEdit1, "0");
  form.CalcBtnClick();
  // The tyre is still the enormous one, so a repeat of the fault would be thrown out of the call.
  // The warning shows that the input check runs before any of the arithmetic.
  EXPECT_EQ(view.warnings.back(),
            std::string(kMissingDataWarning) + "\n1st gear must be more than 0.");
  EXPECT_EQ(form.ResultLines(), written);
}

// With the 3rd gear empty the tables stop after the 2nd, although the 4th and 5th are still filled
// in.
TEST_F(Calculate, CountsGearsUpToTheFirstGap) {
  TypeTest1(form);
  form.EnterField(GearEditId(3), "");
  form.CalcBtnClick();
  EXPECT_EQ(form.GearCount(), 2);
  // With so few columns no room is left between the two parts of the heading, so they run
  // together. Index 5 is the gear table's two heading lines, two rows and a blank line.
  const std::size_t title = Find("Km/hRPM (in Gears)");
  ASSERT_EQ(title, 5u);
  // The rule is 4 characters for the speed and 9 for each gear: 4 + 2 x 9 = 22.
  EXPECT_EQ(form.ResultLines()[title + 1], std::string(22, '-'));
  EXPECT_EQ(form.ResultLines()[title + 2], std::string(11, ' ') + "1        2        ");
  // The chart follows the fields, not the count: 1st, 2nd, 4th and 5th.
  ASSERT_EQ(view.bars.size(), 4u);
  // Third in the chart but labelled 4th: the label comes from the field the ratio stands in, not
  // from the position of the bar.
  EXPECT_EQ(view.bars[2].label, "4th");
}

// The smallest report that can be made. A gear change needs two gears, so the drop table keeps its
// heading but has no rows.
TEST_F(Calculate, OneGearHasNoDropRows) {
  TypeTest1(form);
  for (int n = 2; n <= 5; ++n) form.EnterField(GearEditId(n), "");
  form.CalcBtnClick();
  EXPECT_EQ(form.GearCount(), 1);
  const std::size_t title = Find("Km/hRPM (in Gears)");
  ASSERT_EQ(title, 4u);
  // 4 characters for the speed and 9 for the single gear.
  EXPECT_EQ(form.ResultLines()[title + 1], std::string(13, '-'));
  EXPECT_EQ(form.ResultLines()[title + 2], std::string(11, ' ') + "1" + std::string(8, ' '));
  // The report ends on the rule under the drop table's title, with no row or blank line after it.
  EXPECT_EQ(form.ResultLines().back(), std::string(39, '-'));
}

// A next gear with a higher ratio raises the engine speed: 6500 x 2.100 / 1.950 = 7000, a
// difference of 500 upwards. The place where a drop has its minus sign holds a space.
TEST_F(Calculate, RisingRatiosGiveAPositiveDifferenceWithoutSign) {
  TypeTest1(form);
  form.EnterField(GearEditId(1), "1.950");
  form.EnterField(GearEditId(2), "2.100");
  form.CalcBtnClick();
  const std::size_t drop = Find(kTest1DropTable[0]);
  // The title and its rule come first, so the change from 1st to 2nd is at drop + 2. The assertion
  // covers a missing title as well as a report that ends too soon.
  ASSERT_LT(drop + 2, form.ResultLines().size());
  EXPECT_EQ(form.ResultLines()[drop + 2], "  1 -> 2" + std::string(12, ' ') + " 500 (to 7000)");
}

// A second run with unchanged inputs must replace the first report, not add to it, both in the
// form and in the view.
TEST_F(Calculate, RunningTwiceLeavesOneReport) {
  TypeTest1(form);
  form.CalcBtnClick();
  const Lines first = form.ResultLines();
  form.CalcBtnClick();
  EXPECT_EQ(form.ResultLines(), first);
  EXPECT_EQ(view.shown, first);
  EXPECT_EQ(form.ResultLineCount(), static_cast<int>(first.size()));
}

}  // namespace
}  // namespace ratiokit

namespace ratiokit {
namespace {

// The inputs are typed and the report printed with decimal points, so a C library call that
// follows the locale could misread 3.462 or print 8,70. Comparing the whole report under both
// locales catches either.
TEST(CalculateLocale, ReportIsTheSameUnderADecimalCommaLocale) {
  // Builds the form anew on each call, so that the typing, and not just the printing, happens
  // under the locale then in force. A peak power is typed to bring in the extra columns.
  const auto report = [] {
    NullFormView view;
    MainFormLogic form(view);
    testing::TypeTest1(form);
    form.EnterField(FieldId::MaxEdit, "5500");
    form.CalcBtnClick();
    return form.ResultLines();
  };
  const std::vector<std::string> plain = report();
  // setlocale returns null and changes nothing when the locale is not installed. The test is then
  // skipped, as a second run would compare like with like.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const std::vector<std::string> comma = report();
  // The locale belongs to the whole process, so it is set back before the comparison, and tests
  // that run later do not inherit the decimal comma.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(comma, plain);
}

}  // namespace
}  // namespace ratiokit
