/*
 * Checks how a form is filled at start-up and stored at close, by running FormCreate and FormClose
 * on a MainFormLogic over a NullFormView and comparing field texts, derived values and file bytes.
 * Tables of cases pair the starting bytes and the arguments with the expected fields, fault
 * message or new file, and the loop over a table gives each case its own TempFolder. Stored builds
 * the usual file text, ToLf, ToCr and ToUtf16 re-encode it, and With derives an expected field map
 * from a shared one. Where a test closes a form, FormCreate has run on it first, because the close
 * stores what the form then holds. Two tests run the refused close in a child process, so that a
 * file size limit or another user applies to the child alone.
 */
#include "settings/start_up.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/arithmetic_fault.h"
#include "files/ini_document.h"
#include "files/memory_file_system.h"
#include "ratiokit_version.h"
#include "settings/test_data.h"
#include "testsupport/test_files.h"
#include "testsupport/thrown_message.h"

namespace ratiokit {
namespace {

using namespace std::string_literals;
using testing::ReadWholeFile;
using testing::RunAsNobody;
using testing::TempFolder;
using testing::ThrownMessage;
using testing::WriteWholeFile;

using FieldTexts = std::map<std::string, std::string>;

// The non-empty texts of the input fields and of the 1st gear's overall ratio.
FieldTexts Shown(const MainFormLogic& form) {
  // Empty fields are left out, so a case expects an empty field by not naming it. Comparing whole
  // maps then also catches a field that was filled when it should not have been.
  FieldTexts shown;
  for (const FieldId id : AllFields()) {
    const NumericField& field = form.Field(id);
    // The comparison relies on the order of FieldId: the input fields come before CRatio1, and
    // whatever comes after it is ignored here. An input added behind CRatio1 would go unchecked.
    if (id > FieldId::CRatio1) continue;
    if (!field.Empty()) shown[field.Name()] = field.Text();
  }
  return shown;
}

// A file as a close writes it from scratch, with the tyre lines given.
std::string Stored(const std::string& metric, const std::string& tyre,
                   const std::string& gear1 = "3.462") {
  // The tyre lines come in whole, line ends included, so a case can store a diameter, a size, both
  // or neither. With a one-character metric value the text up to and including that line is 18
  // bytes (6 + 2 + 8 + 2), which the case without a Main section cuts off with substr(18). Gear6
  // is stored empty and so never shows up in the expected fields.
  return "[Main]\r\nMetric=" + metric +
         "\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=5800\r\n" + tyre +
         "Gear1=" + gear1 +
         "\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\nGear5=0.878\r\nGear6=\r\n";
}

// Dropping each CR turns CRLF into LF alone; the LF characters themselves are kept.
std::string ToLf(std::string text) {
  std::string out;
  for (const char c : text)
    if (c != '\r') out += c;
  return out;
}

// ASCII text as an editor saves it in UTF-16 with a byte-order mark.
std::string ToUtf16(const std::string& ascii, bool bigEndian) {
  // The mark gives the byte order: FE FF puts the high byte first, FF FE the low byte.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    // An ASCII character is one 16-bit unit whose high byte is zero, so "M" becomes 00 4D in
    // big-endian and 4D 00 in little-endian order. Text beyond ASCII would need a real conversion,
    // so callers pass ASCII only.
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

// The counterpart of ToLf: dropping each LF leaves CR as the only line end.
std::string ToCr(std::string text) {
  std::string out;
  for (const char c : text)
    if (c != '\n') out += c;
  return out;
}

// The fields that Stored's default values lead to, without the tyre. CRatio1 is not in the file
// but derived: 3.650 * 3.462 = 12.6363, shown as 12.636. GearEdit6 is missing because Gear6 is
// stored empty.
const FieldTexts kStoredGears = {
    {"FinalEdit", "3.650"}, {"RevEdit", "6500"},    {"MaxEdit", "5800"},
    {"GearEdit1", "3.462"}, {"GearEdit2", "1.950"}, {"GearEdit3", "1.393"},
    {"GearEdit4", "1.061"}, {"GearEdit5", "0.878"}, {"CRatio1", "12.636"},
};

// The base is taken by value, so the shared constants stay as they are. Names in less go first and
// those in more are set afterwards, so a name given in both ends up with the text from more.
FieldTexts With(FieldTexts base, const FieldTexts& more,
                const std::vector<std::string>& less = {}) {
  for (const auto& name : less) base.erase(name);
  for (const auto& [name, text] : more) base[name] = text;
  return base;
}

// The tyre 175/65x14 in millimetres: two side walls of 175 * 0.65 plus a rim of 14 * 25.4 give
// 227.5 + 355.6 = 583.10, and times pi that is 1831.86.
const FieldTexts kSizeMetric = {{"TSWidthEdit", "175"},
                                {"TSAspectEdit", "65"},
                                {"TSDiamEdit", "14"},
                                {"TDiamEdit", "583.10"},
                                {"TCircEdit", "1831.86"}};
// The same tyre in inches: 583.10 / 25.4 = 22.9567, shown as 22.96. The circumference follows from
// the rounded diameter, since 22.96 * pi = 72.13, while the unrounded value would show as 72.12.
const FieldTexts kSizeImperial = {{"TSWidthEdit", "175"},
                                  {"TSAspectEdit", "65"},
                                  {"TSDiamEdit", "14"},
                                  {"TDiamEdit", "22.96"},
                                  {"TCircEdit", "72.13"}};

// What -test2 shows in metric units, whatever the file holds.
const FieldTexts kTest2Fields = {
    {"FinalEdit", "3.620"}, {"RevEdit", "8500"},    {"TDiamEdit", "22.50"}, {"TCircEdit", "70.69"},
    {"GearEdit1", "2.580"}, {"GearEdit2", "1.650"}, {"GearEdit3", "1.230"}, {"GearEdit4", "1.000"},
    {"GearEdit5", "0.882"}, {"CRatio1", "9.340"},
};

// One start-up: the file and arguments going in, and what the form must show afterwards. The field
// map is compared in full, so a field that is not listed must be empty.
struct StartCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no settings file
  std::vector<std::string> args;
  FieldTexts fields;
  bool metric;
  // True where a 1st gear other than zero came from the file, even when the final drive is
  // missing. It is false after a test set, although that fills the 1st gear too.
  bool calcBtnActive;
};

// Units are metric unless the stored value reads as zero: 0 and 0x0 give imperial, while 2, an
// empty value, a word or no file at all give metric. A test set replaces the stored inputs but
// still takes the units from the file.
std::vector<StartCase> StartCases() {
  // The size counts only when there is no usable diameter: a stored TyreDiam wins, but one that is
  // 0.00 or no number lets the size through.
  const std::string size = "TyreSize=175/65x14\r\n";
  // A size is split at the slash and at a lower-case x, and blanks around the x do no harm.
  // Without that x, as in 175/65X14 or 175/65, the width is still shown, but neither aspect nor
  // rim is, and so no diameter can be derived. A switch must be the first argument and match
  // exactly. Each entry lists name, file, arguments, fields, metric and button state in the order
  // of StartCase.
  return {
      {"no file", std::nullopt, {}, {}, true, false},
      {"stored size", Stored("1", size), {}, With(kStoredGears, kSizeMetric), true, true},
      {"stored size, LF line ends",
       ToLf(Stored("1", size)),
       {},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF" + Stored("0", "TyreDiam=22.50\r\n"),
       {},
       With(kStoredGears, {{"TDiamEdit", "22.50"}, {"TCircEdit", "70.69"}}),
       false,
       true},
      {"UTF-16 little-endian",
       ToUtf16(Stored("0", size), false),
       {},
       With(kStoredGears, kSizeImperial),
       false,
       true},
      {"UTF-16 big-endian",
       ToUtf16(Stored("0", size), true),
       {},
       With(kStoredGears, kSizeImperial),
       false,
       true},
      {"CR line ends", ToCr(Stored("0", size)), {}, With(kStoredGears, kSizeImperial), false, true},
      {"UTF-16 that does not decode reads as no file",
       ToUtf16(Stored("0", size), false) + "\x34\xD8",
       {},
       {},
       true,
       false},
      // Names match in any case; the first key of a name and the first section count.
      {"names in other cases, a key twice, a second section",
       "[Main]\r\nMetric=1\r\n[defaults]\r\nFINAL=3.650\r\nrevmax=6500\r\nMaxPower=5800\r\n" +
           size + "gear1=3.462\r\nGear1=9\r\nGear2=\"1.950\"\r\n;Gear3=7\r\nGear3=1.393\r\n" +
           "Gear4=1.061\r\nGear5=0.878\r\n[Defaults]\r\nGear6=0.7\r\n",
       {},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"stored size, imperial",
       Stored("0", size),
       {},
       With(kStoredGears, kSizeImperial),
       false,
       true},
      {"diameter and size both stored: the size is not read",
       Stored("1", "TyreDiam=583.10\r\n" + size),
       {},
       With(kStoredGears, {{"TDiamEdit", "583.10"}, {"TCircEdit", "1831.86"}}),
       true,
       true},
      {"diameter stored as 0.00: the size is read",
       Stored("1", "TyreDiam=0.00\r\n" + size),
       {},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"diameter no number: the size is read",
       Stored("1", "TyreDiam=abc\r\n" + size),
       {},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"diameter in inches",
       Stored("0", "TyreDiam=22.50\r\n"),
       {},
       With(kStoredGears, {{"TDiamEdit", "22.50"}, {"TCircEdit", "70.69"}}),
       false,
       true},
      {"upper-case X in the size",
       Stored("1", "TyreSize=175/65X14\r\n"),
       {},
       With(kStoredGears, {{"TSWidthEdit", "175"}}),
       true,
       true},
      {"blanks in the size",
       Stored("1", "TyreSize=175/65 x 14\r\n"),
       {},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"size without rim",
       Stored("1", "TyreSize=175/65\r\n"),
       {},
       With(kStoredGears, {{"TSWidthEdit", "175"}}),
       true,
       true},
      {"size that is no number", Stored("1", "TyreSize=a/b x c\r\n"), {}, kStoredGears, true, true},
      {"Metric 2", Stored("2", size), {}, With(kStoredGears, kSizeMetric), true, true},
      {"Metric 0x0", Stored("0x0", size), {}, With(kStoredGears, kSizeImperial), false, true},
      {"Metric 0X1", Stored("0X1", size), {}, With(kStoredGears, kSizeMetric), true, true},
      {"Metric empty", Stored("", size), {}, With(kStoredGears, kSizeMetric), true, true},
      {"Metric text", Stored("no", size), {}, With(kStoredGears, kSizeMetric), true, true},
      {"1st gear zero: no focus on Calculate",
       Stored("1", size, "0.000"),
       {},
       With(kStoredGears, kSizeMetric, {"GearEdit1", "CRatio1"}),
       true,
       false},
      {"1st gear empty",
       Stored("1", size, ""),
       {},
       With(kStoredGears, kSizeMetric, {"GearEdit1", "CRatio1"}),
       true,
       false},
      {"1st gear as typed",
       Stored("1", size, " 3.5 "),
       {},
       With(With(kStoredGears, kSizeMetric), {{"GearEdit1", "3.500"}, {"CRatio1", "12.775"}}),
       true,
       true},
      {"names in other case, blanks around",
       "[ main ]\n metric = 0 \n[DEFAULTS]\n gear1 = 3.462\n final=3.650\n",
       {},
       {{"FinalEdit", "3.650"}, {"GearEdit1", "3.462"}, {"CRatio1", "12.636"}},
       false,
       true},
      {"missing Defaults section", "[Main]\r\nMetric=0\r\n"s, {}, {}, false, false},
      {"missing Main section",
       Stored("0", size).substr(18),
       {},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"binary junk",
       "\0\xff\x01[=\n\0\0=\xfe\r\r\n"s + std::string(4096, '\0'),
       {},
       {},
       true,
       false},
      {"10 MB junk line before the keys",
       "[Defaults]\r\n" + std::string(10 * 1024 * 1024, 'j') + "\r\nFinal=3.650\r\nGear1=3.462\r\n",
       {},
       {{"FinalEdit", "3.650"}, {"GearEdit1", "3.462"}, {"CRatio1", "12.636"}},
       true,
       true},
      {"10 MB value that is no number",
       "[Defaults]\r\nFinal=" + std::string(10 * 1024 * 1024, 'z') + "\r\nGear1=3.462\r\n",
       {},
       {{"GearEdit1", "3.462"}},
       true,
       true},
      {"-test1",
       std::nullopt,
       {"-test1"},
       With(kStoredGears, kSizeMetric, {"MaxEdit"}),
       true,
       false},
      {"-test1 over a stored file: its inputs are not read",
       Stored("1", "TyreDiam=600.00\r\n"),
       {"-test1"},
       With(kStoredGears, kSizeMetric, {"MaxEdit"}),
       true,
       false},
      {"-test1 takes the stored units",
       Stored("0", size),
       {"-test1"},
       With(kStoredGears, kSizeImperial, {"MaxEdit"}),
       false,
       false},
      {"-test2", std::nullopt, {"-test2"}, kTest2Fields, true, false},
      {"-TEST1 is no switch",
       Stored("1", size),
       {"-TEST1"},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"-test1x is no switch",
       Stored("1", size),
       {"-test1x"},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"-test1 as the second argument is no switch",
       Stored("1", size),
       {"", "-test1"},
       With(kStoredGears, kSizeMetric),
       true,
       true},
      {"-test2 first, -test1 second",
       std::nullopt,
       {"-test2", "-test1"},
       kTest2Fields,
       true,
       false},
  };
}

// Goes through the table once per start-up with a fresh folder and form, so nothing carries over
// from one case to the next.
TEST(FormCreate, FillsTheFieldsFromTheFileOrATestSet) {
  for (const StartCase& c : StartCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder / "RatioKit.ini";
    // With no file text the folder stays empty, which is what the check at the end of the loop
    // relies on.
    if (c.file) WriteWholeFile(path, *c.file);
    NullFormView view;
    MainFormLogic form(view);
    FormCreate(form, c.args, path);
    EXPECT_EQ(Shown(form), c.fields);
    EXPECT_EQ(form.MetricUnits(), c.metric);
    // The radio group has metric as item 0 and imperial as item 1, the reverse of the stored
    // Metric value.
    EXPECT_EQ(form.UnitRadioGrpIndex(), c.metric ? 0 : 1);
    EXPECT_EQ(form.CalcBtnActive(), c.calcBtnActive);
    // The hint names the unit, so it has to follow the units read from the file and not stay at
    // the metric default.
    EXPECT_EQ(form.TDiamEdit().Hint(),
              c.metric ? "Tyre overall diameter (millimetres)" : "Tyre overall diameter (inches)");
    // Reading never writes.
    if (c.file)
      EXPECT_EQ(ReadWholeFile(path), *c.file);
    else
      EXPECT_TRUE(folder.Names().empty());
  }
}

// A stored value whose handler faults is left out and the start-up goes on; one message
// names the file, each value left out and its fault.
struct BadValueCase {
  const char* name;
  std::string file;
  FieldTexts fields;
  bool metric;
  std::string message;  // %s stands for the file's full path
};

// Puts the path in place of the first %s. The message must contain one: the text is cut at the
// position found, and there is no branch for a failed search.
std::string WithPath(const std::string& message, const std::string& path) {
  const std::size_t at = message.find("%s");
  return message.substr(0, at) + path + message.substr(at + 2);
}

// The faults come from values beyond the range of an 8-byte real, which ends near 1.8e308. Some
// are too large alone, others only once they are multiplied by another stored value or converted
// to the other unit.
std::vector<BadValueCase> BadValueCases() {
  // About 1e400, out of range whatever it is combined with.
  const std::string nines(400, '9');
  const std::string size = "TyreSize=175/65x14\r\n";
  // This is 1e300. With the 1st gear at 1000000000 the overall ratio would be 1e309, which is out
  // of range, although both values fit alone. The final drive is loaded first and stays; the gear
  // is the one reported.
  const std::string big = "1" + std::string(300, '0');  // fits an 8-byte real
  // This is 1e307. Read as inches it comes to 2.54e308 millimetres, which is out of range; read as
  // millimetres, both the circumference of about 3.14e307 and the values in inches fit.
  const std::string hugeDiameter = "1" + std::string(307, '0');
  // Swaps one line of the file text and works on a copy, so calls can be nested to change two
  // lines. Only the first match is replaced, and a line that is not there makes replace throw
  // std::out_of_range, so a misspelt case cannot pass unnoticed.
  const auto replaced = [](std::string file, const std::string& line, const std::string& by) {
    return file.replace(file.find(line), line.size(), by);
  };
  const FieldTexts inches = {{"TDiamEdit", "22.50"}, {"TCircEdit", "70.69"}};
  // In the second case the final drive is 1e309 and the 1st gear 0.001, so the 1st overall ratio
  // of 1e306 fits, and only the 2nd gear's 1.95e309 does not. The final drive is then taken back,
  // and CRatio1, which had already been worked out, must go with it. One bad value is named as "X
  // from file: fault"; two put each fault in brackets and the file at the end.
  return {
      {"final drive too large for any gear",
       replaced(Stored("0", "TyreDiam=22.50\r\n"), "Final=3.650", "Final=" + nines),
       With(kStoredGears, inches, {"FinalEdit", "CRatio1"}), false,
       "Unable to load Final from %s: Floating point overflow"},
      {"final drive too large, found only at the 2nd gear: the 1st loses its overall ratio",
       replaced(replaced(Stored("1", size), "Final=3.650", "Final=1" + std::string(309, '0')),
                "Gear1=3.462", "Gear1=0.001"),
       With(kStoredGears, With(kSizeMetric, {{"GearEdit1", "0.001"}}), {"FinalEdit", "CRatio1"}),
       true, "Unable to load Final from %s: Floating point overflow"},
      {"a gear too large", replaced(Stored("1", size), "Gear3=1.393", "Gear3=" + nines),
       With(kStoredGears, kSizeMetric, {"GearEdit3"}), true,
       "Unable to load Gear3 from %s: Floating point overflow"},
      {"a diameter too large: the size is read instead",
       Stored("1", "TyreDiam=" + nines + "\r\n" + size), With(kStoredGears, kSizeMetric), true,
       "Unable to load TyreDiam from %s: Floating point overflow"},
      {"two values",
       replaced(Stored("1", "TyreDiam=" + nines + "\r\n"), "Gear2=1.950", "Gear2=" + nines),
       With(kStoredGears, {}, {"GearEdit2"}), true,
       "Unable to load TyreDiam (Floating point overflow) and Gear2 (Floating point overflow) "
       "from %s"},
      {"two values each sound on its own: the one loaded second is left out",
       replaced(replaced(Stored("1", size), "Final=3.650", "Final=" + big), "Gear1=3.462",
                "Gear1=1000000000"),
       With(kStoredGears, With(kSizeMetric, {{"FinalEdit", big + ".000"}}),
            {"GearEdit1", "CRatio1"}),
       true, "Unable to load Gear1 from %s: Floating point overflow"},
      {"a diameter too large in inches only, imperial",
       Stored("0", "TyreDiam=" + hugeDiameter + "\r\n"), kStoredGears, false,
       "Unable to load TyreDiam from %s: Floating point overflow"},
  };
}

// FormCreate throws only after loading what it can, so the form is checked after the exception as
// if the start had succeeded.
TEST(FormCreate, LoadsEveryValueItCanAndNamesTheOthers) {
  for (const BadValueCase& c : BadValueCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder / "RatioKit.ini";
    WriteWholeFile(path, c.file);
    NullFormView view;
    MainFormLogic form(view);
    // ThrownMessage catches the exception and returns its text, so the form outlives the throw and
    // can be inspected.
    EXPECT_EQ(ThrownMessage([&] { FormCreate(form, {}, path); }), WithPath(c.message, path));
    EXPECT_EQ(Shown(form), c.fields);
    EXPECT_EQ(form.MetricUnits(), c.metric);
    // A start-up that reports a fault must still leave the file untouched; the bad value
    // disappears only with the close below.
    EXPECT_EQ(ReadWholeFile(path), c.file);
    // The next close stores what start-up loaded, and the start after it loses nothing more.
    FormClose(form, path);
    // A new form shows that the values come from the file just written and not from state left in
    // the first form.
    MainFormLogic again(view);
    // ThrownMessage gives this text when the call throws nothing: the value left out was not
    // stored again, so the same fault cannot come back at each start.
    EXPECT_EQ(ThrownMessage([&] { FormCreate(again, {}, path); }), "(nothing thrown)");
    EXPECT_EQ(Shown(again), c.fields);
    EXPECT_EQ(again.MetricUnits(), c.metric);
  }
}

// The same diameter in millimetres is no fault.
TEST(FormCreate, ValueThatFaultsInOneUnitSystemOnlyLoadsInTheOther) {
  TempFolder folder;
  const std::string path = folder / "RatioKit.ini";
  // Metric=1 is what makes the difference: the same digits under Metric=0 are one of the faulting
  // cases in BadValueCases.
  WriteWholeFile(path, Stored("1", "TyreDiam=1" + std::string(307, '0') + "\r\n"));
  NullFormView view;
  MainFormLogic form(view);
  EXPECT_EQ(ThrownMessage([&] { FormCreate(form, {}, path); }), "(nothing thrown)");
  // The digits are expected as plain zeros. No binary real holds 1e307 exactly, so printing the
  // stored value to its last digit would show other digits after the leading ones.
  EXPECT_EQ(form.TDiamEdit().Text(), "1" + std::string(307, '0') + ".00");
}

// Runs FormCreate twice on one form, because the second call has to reset what a session left
// behind and not only fill a new form.
TEST(FormCreate, SetsTheStartUpValuesAndTheCaption) {
  NullFormView view;
  MainFormLogic form(view);
  // A session's state left behind in the form, with every field emptied again: the
  // gears are emptied after the final drive, so their ratios stay.
  FormCreate(form, {"-test1"}, "");
  // Six gears replace the five of the test set, and the form takes on the name of the set. Both
  // must be gone after the second FormCreate.
  form.PickGearSet("Hewland FT200", {"2.500", "1.800", "1.400", "1.100", "0.900", "0.800"});
  // Calculating puts lines into the result, so that there is something for the second FormCreate
  // to clear.
  form.CalcBtnClick();
  for (const FieldId id : AllFields()) {
    // Only the inputs, which come before CRatio1 in FieldId, are emptied; the fields from CRatio1
    // on are left to show what the form itself does with them.
    if (id < FieldId::CRatio1) form.EnterField(id, "");
  }
  // These checks make sure there is old state to clear. Without them the zero checks further down
  // could pass on a form that had never held anything.
  ASSERT_NE(form.GearRatios(), (std::array<double, kMaxGears>{}));
  ASSERT_GT(form.ResultLineCount(), 0);
  // Only the 1st overall ratio still shows a number: nothing empties it.
  const FieldTexts left = Shown(form);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(left.begin()->first, "CRatio1");
  FormCreate(form, {}, "");
  // The caption is checked twice on purpose: against kVersion, and against the literal text. A new
  // version number therefore needs an edit to the literal here.
  EXPECT_EQ(form.Caption(), "RatioKit  v"s + kVersion);
  EXPECT_EQ(form.Caption(), "RatioKit  v2.0.0.1");
  EXPECT_EQ(form.GearRatios(), (std::array<double, kMaxGears>{}));
  // The overall ratios are reset as numbers, while the text of CRatio1 stays on show, as the last
  // check of this test confirms.
  EXPECT_EQ(form.OverallRatios(), (std::array<double, kMaxGears>{}));
  EXPECT_EQ(form.ResultLineCount(), 0);
  EXPECT_EQ(form.GearSetName(), "Manually entered values");
  EXPECT_TRUE(form.MetricUnits());
  EXPECT_EQ(Shown(form), left);
}

// Feeds the same tyre and gears in once from a file and once from the -test1 set, and expects the
// same derived numbers. The set has no MaxPower, which none of the values compared here depends
// on.
TEST(FormCreate, DerivesTheTyreCircumferenceAndTheRatios) {
  TempFolder folder;
  WriteWholeFile(folder / "RatioKit.ini", Stored("1", "TyreSize=175/65x14\r\n"));
  NullFormView view;
  MainFormLogic stored(view);
  FormCreate(stored, {}, folder / "RatioKit.ini");
  MainFormLogic test1(view);
  FormCreate(test1, {"-test1"}, "");
  // 583.10 * pi = 1831.8627, rounded to four decimals here, hence the tolerance.
  EXPECT_NEAR(stored.TyreCircMM(), 1831.8627, 1e-3);
  // Exact equality is meant: both ways in must run the same arithmetic on the same inputs, so not
  // even the last bit may differ.
  EXPECT_EQ(stored.TyreCircMM(), test1.TyreCircMM());
  EXPECT_EQ(stored.TyreCircIn(), test1.TyreCircIn());
  EXPECT_EQ(stored.OverallRatios(), test1.OverallRatios());
  EXPECT_EQ(stored.GearRatios(), test1.GearRatios());
  // Index 0 is the 1st gear, so index 5 below is the 6th, which neither source fills and which
  // counts as 0.0.
  EXPECT_DOUBLE_EQ(stored.GearRatios()[0], 3.462);
  EXPECT_EQ(stored.GearRatios()[5], 0.0);
}

// The two directions differ: a path that cannot be read as a file is taken as no settings at
// start-up, but it is an error at close, where the user's values would otherwise be lost without a
// word.
TEST(FormCreate, FolderInTheFilesPlaceReadsAsNoFile) {
  TempFolder folder;
  // A folder with the file's name exists but can be neither read nor written as a file.
  std::filesystem::create_directory(folder / "RatioKit.ini");
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {}, folder / "RatioKit.ini");
  EXPECT_TRUE(Shown(form).empty());
  EXPECT_TRUE(form.MetricUnits());
  EXPECT_EQ(ThrownMessage([&] { FormClose(form, folder / "RatioKit.ini"); }),
            "Unable to write to " + (folder / "RatioKit.ini"));
}

// A switch is found only by its exact text; other case, a missing dash or a blank on either side
// gives a null pointer.
TEST(TestDataSets, AreTheTwoSwitchesOnly) {
  ASSERT_EQ(TestDataSets().size(), 2u);
  EXPECT_NE(FindTestDataSet("-test1"), nullptr);
  EXPECT_NE(FindTestDataSet("-test2"), nullptr);
  for (const char* other : {"", "-test", "-test3", "-Test1", "test1", "-test1 ", " -test2"})
    EXPECT_EQ(FindTestDataSet(other), nullptr) << other;
}

// With no inputs the keys are still written, with empty values. The tyre is stored as an empty
// TyreDiam, because there is no complete size to store.
const std::string kEmptyClose =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=\r\nRevMax=\r\nMaxPower=\r\nTyreDiam=\r\n"
    "Gear1=\r\nGear2=\r\nGear3=\r\nGear4=\r\nGear5=\r\nGear6=\r\n";

// TyreSize takes the place of TyreDiam in the order of the writes, since only one of the two is
// stored. MaxPower is empty because the -test1 set gives no value for it. The imperial case cuts
// off the first 16 bytes, up to and including the Metric value.
const std::string kTest1Close =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
    "TyreSize=175/65x14\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
    "Gear5=0.878\r\nGear6=\r\n";

const std::string kTest2Close =
    "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.620\r\nRevMax=8500\r\nMaxPower=\r\n"
    "TyreDiam=22.50\r\nGear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\n"
    "Gear5=0.882\r\nGear6=\r\n";

// One session from start to close: the file before it, the arguments, what the user does in
// between, and the exact bytes afterwards.
struct CloseCase {
  const char* name;
  std::optional<std::string> before;
  std::vector<std::string> args;
  // Called for every case, so it must hold a function: calling an empty std::function throws.
  // Cases without an edit pass the lambda that does nothing.
  std::function<void(MainFormLogic&)> edit;
  std::string after;
};

// The order of the writes is Metric, Final, RevMax, MaxPower, the tyre key and then Gear1 to
// Gear6. It shows as it stands only where the keys are new; keys already in the file keep their
// place.
std::vector<CloseCase> CloseCases() {
  const auto none = [](MainFormLogic&) {};
  // Known keys change in place, new ones go to the end of their section but ahead of its trailing
  // blank lines, and a missing section is added at the end of the file. The tyre key not in use is
  // deleted, so in a full file that held a size, the new TyreDiam lands after Gear6. Foreign keys,
  // comments, encoding and existing line ends survive. In a file with CR alone, added lines end in
  // CRLF. Of keys or sections that occur twice only the first is touched.
  return {
      {"no file: closing creates it in the order of the writes",
       std::nullopt,
       {},
       none,
       kEmptyClose},
      {"-test1 stores its size and no diameter", std::nullopt, {"-test1"}, none, kTest1Close},
      {"-test2 stores its diameter and deletes the size",
       Stored("1", "TyreSize=175/65x14\r\n"),
       {"-test2"},
       none,
       "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.620\r\nRevMax=8500\r\nMaxPower=\r\n"
       "Gear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\nGear5=0.882\r\nGear6=\r\n"
       "TyreDiam=22.50\r\n"},
      {"a size replaces a stored diameter",
       Stored("1", "TyreDiam=583.10\r\n"),
       {"-test1"},
       none,
       "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
       "Gear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\nGear5=0.878\r\nGear6=\r\n"
       "TyreSize=175/65x14\r\n"},
      {"width and aspect only: the diameter is stored, even empty",
       std::nullopt,
       {},
       [](MainFormLogic& form) {
         // Two of the three size parts are not enough to make a size: with no rim, TyreDiam is
         // written and TyreSize is not.
         form.EnterField(FieldId::TSWidthEdit, "175");
         form.EnterField(FieldId::TSAspectEdit, "65");
       },
       kEmptyClose},
      {"imperial",
       std::nullopt,
       {"-test1"},
       [](MainFormLogic& form) { form.PickUnitItem(kImperialItem); },
       "[Main]\r\nMetric=0" + kTest1Close.substr(16)},
      {"keys are updated where they stand; new keys end their section",
       "; RatioKit settings\r\n[defaults]\r\ngear1 = 1.000\r\nFinal=2.000\r\n\r\n"
       "[Other]\r\nKeep=me\r\n[MAIN]\r\nMetric=0\r\n",
       {"-test1"},
       none,
       "; RatioKit settings\r\n[defaults]\r\ngear1 = 3.462\r\nFinal=3.650\r\nRevMax=6500\r\n"
       "MaxPower=\r\nTyreSize=175/65x14\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
       "Gear5=0.878\r\nGear6=\r\n\r\n[Other]\r\nKeep=me\r\n[MAIN]\r\nMetric=0\r\n"},
      {"an LF file stays LF",
       "[Main]\nMetric=1\n",
       {"-test2"},
       none,
       "[Main]\nMetric=1\n\n[Defaults]\nFinal=3.620\nRevMax=8500\nMaxPower=\nTyreDiam=22.50\n"
       "Gear1=2.580\nGear2=1.650\nGear3=1.230\nGear4=1.000\nGear5=0.882\nGear6=\n"},
      {"a byte-order mark stays, and the section it stood before is found",
       "\xEF\xBB\xBF[Main]\r\nMetric=1\r\n",
       {},
       none,
       "\xEF\xBB\xBF" + kEmptyClose},
      {"UTF-16 stays UTF-16",
       ToUtf16("[Main]\r\nMetric=1\r\n", true),
       {},
       none,
       ToUtf16(kEmptyClose, true)},
      {"a file of CR line ends gets its keys in the right sections",
       "[Main]\rMetric=1\r[Defaults]\rFinal=1.000\r",
       {"-test2"},
       none,
       "[Main]\rMetric=1\r[Defaults]\rFinal=3.620\rRevMax=8500\r\nMaxPower=\r\nTyreDiam=22.50\r\n"
       "Gear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\nGear5=0.882\r\nGear6=\r\n"},
      {"binary junk is kept ahead of the settings",
       "\0\xff\x01junk"s,
       {},
       none,
       "\0\xff\x01junk\r\n\r\n"s + kEmptyClose},
      {"8-bit text with Latin-1 letters and keys of its own",
       "; R\xE9glages\r\n[Main]\r\nMetric=1\r\nFen\xEAtre=0\r\n\r\n[Defaults]\r\nFinal=4.100\r\n"
       "Turbo=oui\r\nTyreDiam=610.00\r\nGear1=2.920\r\nNote=caf\xE9\r\n\r\n",
       {"-test1"},
       none,
       "; R\xE9glages\r\n[Main]\r\nMetric=1\r\nFen\xEAtre=0\r\n\r\n[Defaults]\r\nFinal=3.650\r\n"
       "Turbo=oui\r\nGear1=3.462\r\nNote=caf\xE9\r\nRevMax=6500\r\nMaxPower=\r\n"
       "TyreSize=175/65x14\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\nGear5=0.878\r\n"
       "Gear6=\r\n\r\n"},
      {"UTF-8 without a mark, a comment in the section",
       "[Main]\nMetric=0\n[Defaults]\n; \xC3\x9C"
       "bersetzung: G\xC3\xA4nge\nFinal=3.900\nGear1=3.100\n",
       {"-test2"},
       none,
       "[Main]\nMetric=0\n[Defaults]\n; \xC3\x9C"
       "bersetzung: G\xC3\xA4nge\nFinal=3.620\nGear1=2.580\n"
       "RevMax=8500\nMaxPower=\nTyreDiam=22.50\nGear2=1.650\nGear3=1.230\nGear4=1.000\n"
       "Gear5=0.882\nGear6=\n"},
      {"UTF-16 little-endian stays so",
       ToUtf16(Stored("1", "TyreSize=175/65x14\r\n"), false),
       {"-test2"},
       none,
       ToUtf16("[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.620\r\nRevMax=8500\r\n"
               "MaxPower=\r\nGear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\n"
               "Gear5=0.882\r\nGear6=\r\nTyreDiam=22.50\r\n",
               false)},
      {"CR alone: a key removed between a section line and a blank line",
       "[Main]\rMetric=1\r[Defaults]\rTyreDiam=22.50\r\rGear1=3.000\r",
       {"-test1"},
       none,
       "[Main]\rMetric=1\r[Defaults]\r\rGear1=3.462\rFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
       "TyreSize=175/65x14\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\nGear5=0.878\r\n"
       "Gear6=\r\n"},
      {"no Main section: it goes to the end",
       "[Defaults]\nFinal=3.650\n",
       {},
       none,
       "[Defaults]\nFinal=3.650\nRevMax=\nMaxPower=\nTyreDiam=\nGear1=\nGear2=\nGear3=\nGear4=\n"
       "Gear5=\nGear6=\n\n[Main]\nMetric=1\n"},
      {"a section twice: only the first is written",
       "[Defaults]\r\nFinal=1.000\r\nGear1=2.000\r\n[Main]\r\nMetric=1\r\n[Defaults]\r\n"
       "Final=9.999\r\nRevMax=9999\r\n",
       {"-test1"},
       none,
       "[Defaults]\r\nFinal=3.650\r\nGear1=3.462\r\nRevMax=6500\r\nMaxPower=\r\n"
       "TyreSize=175/65x14\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\nGear5=0.878\r\n"
       "Gear6=\r\n[Main]\r\nMetric=1\r\n[Defaults]\r\nFinal=9.999\r\nRevMax=9999\r\n"},
      {"a key twice: the first is removed, the second stays",
       "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nTyreDiam=1\r\nTyreDiam=2\r\nTyreSize=a\r\n",
       {"-test1"},
       none,
       "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nTyreDiam=2\r\nTyreSize=175/65x14\r\nFinal=3.650\r\n"
       "RevMax=6500\r\nMaxPower=\r\nGear1=3.462\r\nGear2=1.950\r\nGear3=1.393\r\nGear4=1.061\r\n"
       "Gear5=0.878\r\nGear6=\r\n"},
  };
}

// Load, edit and close run in the order of a real session, so the expected bytes depend on the
// reading as well as on the writing.
TEST(FormClose, WritesTheInputsInTheirOrder) {
  for (const CloseCase& c : CloseCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder / "RatioKit.ini";
    // When there is no earlier file, the close has to create it.
    if (c.before) WriteWholeFile(path, *c.before);
    NullFormView view;
    MainFormLogic form(view);
    FormCreate(form, c.args, path);
    c.edit(form);
    FormClose(form, path);
    // The comparison is byte for byte, so line ends, encoding and the order of keys all count.
    EXPECT_EQ(ReadWholeFile(path), c.after);
    // No other name may appear in the folder, so a helper file used while writing must not be left
    // behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"RatioKit.ini"});
  }
}

TEST(FormClose, EmptyPathWritesNothing) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  EXPECT_NO_THROW(FormClose(form, ""));
}

// What a test set puts into the form has to survive a close and a start without the switch, and a
// second close must not change the file again.
TEST(FormClose, TestSetRoundTripsThroughTheFile) {
  for (const char* argument : {"-test1", "-test2"}) {
    SCOPED_TRACE(argument);
    TempFolder folder;
    const std::string path = folder / "RatioKit.ini";
    NullFormView view;
    MainFormLogic first(view);
    FormCreate(first, {argument}, path);
    // A test set leaves the button inactive, while the same values read back from the file make it
    // active. This is the one difference expected between the two forms.
    EXPECT_FALSE(first.CalcBtnActive());
    FormClose(first, path);
    // The s suffix makes this a comparison of std::string contents; between two plain char
    // pointers it would compare addresses.
    EXPECT_EQ(ReadWholeFile(path), argument == "-test1"s ? kTest1Close : kTest2Close);

    MainFormLogic second(view);
    FormCreate(second, {}, path);
    EXPECT_TRUE(second.CalcBtnActive());
    // This covers the result fields too and not just the inputs, so values derived after reading
    // have to match as text.
    for (const FieldId id : AllFields())
      EXPECT_EQ(second.Field(id).Text(), first.Field(id).Text()) << second.Field(id).Name();
    // Exact equality holds only if the stored text carries all that the calculation uses, with
    // nothing lost in rounding on the way through the file.
    EXPECT_EQ(second.TyreCircMM(), first.TyreCircMM());
    EXPECT_EQ(second.OverallRatios(), first.OverallRatios());

    // Storing values that were just read must give the same bytes, or the file would drift from
    // one session to the next.
    FormClose(second, path);
    EXPECT_EQ(ReadWholeFile(path), argument == "-test1"s ? kTest1Close : kTest2Close);
  }
}

// Bytes marked as UTF-16 that do not decode are no settings file that a close may add to.
TEST(FormClose, FileThatIsNoTextIsRefusedAndKept) {
  TempFolder folder;
  const std::string path = folder / "RatioKit.ini";
  // The two bytes added form the unit D834, the first half of a surrogate pair with no second
  // half, which makes the text invalid UTF-16.
  const std::string broken = ToUtf16("[Main]\r\nMetric=0\r\n", false) + "\x34\xD8";
  WriteWholeFile(path, broken);
  NullFormView view;
  MainFormLogic form(view);
  // The start-up reads these bytes as no file and does not fail, so the refusal below comes from
  // the close alone.
  FormCreate(form, {"-test1"}, path);
  EXPECT_EQ(ThrownMessage([&] { FormClose(form, path); }), "Unable to write to " + path);
  EXPECT_EQ(ReadWholeFile(path), broken);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"RatioKit.ini"});
}

TEST(FormClose, RefusedPathThrowsWithTheFullPath) {
  TempFolder folder;
  // A plain file stands where the path needs a folder, so nothing can be opened or created below
  // it. This fails for root too, unlike a folder without write permission.
  WriteWholeFile(folder / "plain", "x");
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  const std::string path = folder / "plain/RatioKit.ini";
  EXPECT_EQ(ThrownMessage([&] { FormClose(form, path); }), "Unable to write to " + path);
  // The failed close must neither replace the plain file nor leave anything beside it.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
}

// The file may grow only so far: the new text does not fit, so nothing of it is written,
// whether the file was there or not.
TEST(FormClose, RefusedCloseLeavesTheOldFileWhole) {
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "over a file" : "no file");
    TempFolder folder;
    const std::string path = folder / "RatioKit.ini";
    const std::string old = "[Main]\r\nMetric=0\r\n";
    if (exists) WriteWholeFile(path, old);
    // The size limit holds for a whole process and a lowered hard limit cannot in general be
    // raised again, so the close runs in a child and the test process keeps its own limits.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      NullFormView view;
      MainFormLogic form(view);
      // The form is filled before the limit is set, so that only the close runs under it.
      FormCreate(form, {"-test1"}, path);
      // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
      // write fail with EFBIG, which the close can report as an error.
      signal(SIGXFSZ, SIG_IGN);
      // 64 bytes hold the old file of 18 bytes but not the new text, whose Defaults section alone
      // is longer. The write can therefore start and then fails partway, which is the situation
      // that could damage an old file.
      const rlimit limit{64, 64};
      setrlimit(RLIMIT_FSIZE, &limit);
      const bool refused =
          ThrownMessage([&] { FormClose(form, path); }) == "Unable to write to " + path;
      // Leaves at once, without running destructors or exit handlers: the child must neither clean
      // up the folder it shares with the parent nor go on into the parent's checks. The exit
      // status is the only result handed back.
      _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status means something only if the child ended normally, so WIFEXITED is asked
    // first; a child killed by a signal counts as a failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (exists) {
      EXPECT_EQ(ReadWholeFile(path), old);
      // Neither a shortened file nor a partly written helper file may remain.
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"RatioKit.ini"});
    } else {
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// The file system in memory counts writes, which files on disk could not show: the keys must be
// collected and stored in one go, not written one by one.
TEST(FormClose, IsOneWriteOfTheWholeFile) {
  MemoryFileSystem files;
  files.Put("/x/RatioKit.ini", Stored("0", "TyreDiam=22.50\r\n"));
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "/x/RatioKit.ini", files);
  FormClose(form, "/x/RatioKit.ini", files);
  // The Put that set up the file is not part of the count, so the 1 is the close alone.
  EXPECT_EQ(files.WriteCount(), 1);
  const IniDocument written = IniDocument::Load("/x/RatioKit.ini", files, kMaxSettingsBytes);
  EXPECT_EQ(written.ReadString("Defaults", "TyreSize"), "175/65x14");
  // The old file held 22.50 here. The size from -test1 replaces the diameter, and the deleted key
  // reads as an empty text.
  EXPECT_EQ(written.ReadString("Defaults", "TyreDiam"), "");
  EXPECT_EQ(written.ReadString("Defaults", "Gear5"), "0.878");
}

// Checks the refusal by permissions: the file belongs to root, and another user tries to close
// over it.
TEST(FormClose, RefusedCloseLeavesARootOwnedFileByteForByte) {
  // Only root can switch to another user, so elsewhere the test is skipped and not failed.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  TempFolder folder;
  const std::string path = folder / "RatioKit.ini";
  const std::string old = Stored("0", "TyreDiam=22.50\r\n");
  WriteWholeFile(path, old);
  // The close runs as the other user, and its message and status come back in the result; the
  // checks run outside, in the test itself.
  const auto result = RunAsNobody([&](std::string& message) {
    NullFormView view;
    MainFormLogic form(view);
    FormCreate(form, {"-test1"}, path);
    message = ThrownMessage([&] { FormClose(form, path); });
    // The file says Metric=0 and -test1 keeps the stored units, so 0 shows that the user could
    // read the file. Had it been unreadable, the form would have stayed metric and given 1, and
    // the refused write would say little about the permissions.
    return form.MetricUnits() ? 1 : 0;
  });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.message, "Unable to write to " + path);
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"RatioKit.ini"});
}

}  // namespace
}  // namespace ratiokit
