// Hostile texts typed into the window's fields, then Calculate: each ends in a clear
// message or the documented behaviour, and no other input is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calc/arithmetic_fault.h"
#include "calc/main_form_logic.h"
#include "settings/start_up.h"
#include "testsupport/form_driver.h"

namespace ratiokit {
namespace {

using FieldTexts = std::map<std::string, std::string>;

FieldTexts AllTexts(const MainFormLogic& form) {
  FieldTexts texts;
  for (const FieldId id : AllFields()) texts[form.Field(id).Name()] = form.Field(id).Text();
  return texts;
}

enum class Ends { Report, Warning, Fault };

struct HostileCase {
  const char* name;
  const char* start;  // the test data set typed over
  FieldId field;
  std::string text;    // replaces the field's text; then the field is left
  std::string fault;   // raised while typing or leaving; empty: none
  FieldTexts changed;  // every field whose text changed, with its text now
  Ends ends;
  std::string message;  // the warning or the fault of Calculate
  std::size_t lines;    // report lines Calculate leaves
  std::string line;     // one of them, when given
};

const std::string kNines400(400, '9');
const std::string kDigits100k(100 * 1024, '7');
const std::string kOneE400 = "1" + std::string(400, '0');

std::vector<HostileCase> Cases() {
  // The input check's warning, naming the field on its second line.
  const auto refused = [](const char* reason) {
    return std::string(kMissingDataWarning) + "\n" + reason;
  };
  const auto beyond = [&](const char* field, const std::string& shown) {
    return refused((std::string(field) + ": " + shown + " is beyond the field's range.").c_str());
  };
  // clang-format off
  return {
      // Whole numbers beyond 64 bits are no numbers: the field empties on leaving, and
      // Calculate names what was typed; neither the report nor the tyre from before stands.
      {"RPM limit of 2^66", "-test1", FieldId::RevEdit, "73786976294838206464", "",
       {{"RevEdit", ""}}, Ends::Warning, beyond("RPM Limit", "73786976294838206464"), 0, ""},
      {"RPM limit below -2^63", "-test1", FieldId::RevEdit, "-9223372036854775809", "",
       {{"RevEdit", ""}}, Ends::Warning, beyond("RPM Limit", "-9223372036854775809"), 0, ""},
      {"RPM limit of 2^63 - 1", "-test1", FieldId::RevEdit, "9223372036854775807", "",
       {{"RevEdit", "9223372036854775807"}}, Ends::Warning, kRpmRangeWarning, 0, ""},
      {"peak power of 2^64", "-test1", FieldId::MaxEdit, "18446744073709551616", "", {},
       Ends::Warning, beyond("Max. Power", "18446744073709551616"), 0, ""},
      {"tyre width of 2^64", "-test1", FieldId::TSWidthEdit, "18446744073709551616", "",
       {{"TSWidthEdit", ""}}, Ends::Warning, beyond("Tyre width", "18446744073709551616"), 0,
       ""},
      {"RPM limit of 100 kB of digits", "-test1", FieldId::RevEdit, kDigits100k, "",
       {{"RevEdit", ""}}, Ends::Warning, beyond("RPM Limit", "7777..."), 0, ""},

      // A 400-digit number fits the extended real but not the 8-byte one it is stored
      // in: the handler stops with the overflow, the state keeps what it held.
      {"final drive of 400 digits", "-test1", FieldId::FinalEdit, kNines400,
       kOverflow, {{"FinalEdit", kOneE400 + ".000"}}, Ends::Report, "", 41,
       "  1         8.70                57"},
      // The change handler fails at once, so the text is left as typed; the chart's bar
      // for it overflows in Calculate before any line.
      {"1st gear of 400 digits", "-test1", FieldId::GearEdit1, kNines400, kOverflow,
       {{"GearEdit1", kNines400}}, Ends::Fault, kOverflow, 0, ""},
      {"tyre diameter of 400 digits", "-test2", FieldId::TDiamEdit, kNines400,
       kOverflow, {{"TDiamEdit", kOneE400 + ".00"}}, Ends::Report, "", 20,
       "Gear   Km/h per 1000 RPM  Km/h @8500 RPM"},
      // Beyond the extended range a decimal is no number either.
      {"final drive of 100 kB of digits", "-test1", FieldId::FinalEdit, kDigits100k,
       "", {{"FinalEdit", ""}}, Ends::Warning, beyond("Final Gear Ratio", "7777..."), 0, ""},
      {"1st gear of 100 kB of digits", "-test1", FieldId::GearEdit1, kDigits100k, "",
       {{"GearEdit1", ""}, {"CRatio1", ""}}, Ends::Warning, beyond("1st gear", "7777..."), 0,
       ""},
      {"6th gear of 0. and 100 kB of digits", "-test1", FieldId::GearEdit6,
       "0." + kDigits100k, "", {{"GearEdit6", "0.778"}, {"CRatio6", "2.839"}}, Ends::Report,
       "", 46, "  6        38.72               252"},
      {"2nd gear of 100 kB of commas", "-test1", FieldId::GearEdit2,
       std::string(100 * 1024, ','), "", {{"GearEdit2", ""}, {"CRatio2", ""}}, Ends::Report,
       "", 16, "  1         8.70                57"},

      // Minus zero is zero, which the fields show as nothing; no car has a zero there.
      {"final drive -0", "-test1", FieldId::FinalEdit, "-0", "", {{"FinalEdit", ""}},
       Ends::Warning, refused("Final Gear Ratio must be more than 0."), 0, ""},
      {"2nd gear -0", "-test1", FieldId::GearEdit2, "-0", "",
       {{"GearEdit2", ""}, {"CRatio2", ""}}, Ends::Warning,
       refused("2nd gear must be more than 0."), 0, ""},
      {"RPM limit -0", "-test1", FieldId::RevEdit, "-0", "", {{"RevEdit", ""}},
       Ends::Warning, refused("RPM Limit must be more than 0."), 0, ""},

      // The 32-bit edges of the RPM figures.
      {"RPM limit of 2147483647: the ladder is too long", "-test1", FieldId::RevEdit,
       "2147483647", "", {{"RevEdit", "2147483647"}}, Ends::Warning, kLadderWarning, 0, ""},
      {"RPM limit of 2147483648", "-test1", FieldId::RevEdit, "2147483648", "",
       {{"RevEdit", "2147483648"}}, Ends::Warning, kRpmRangeWarning, 0, ""},
      // No car has a negative RPM figure.
      {"RPM limit of -1", "-test1", FieldId::RevEdit, "-1", "", {{"RevEdit", "-1"}},
       Ends::Warning, refused("RPM Limit must be more than 0."), 0, ""},
      {"peak power at 2147483647", "-test1", FieldId::MaxEdit, "2147483647", "",
       {{"MaxEdit", "2147483647"}}, Ends::Report, "", 41,
       "  1         8.70             18679021              57"},
      {"peak power at -1", "-test1", FieldId::MaxEdit, "-1", "", {{"MaxEdit", "-1"}},
       Ends::Warning, refused("Max. Power must be more than 0."), 0, ""},

      // Negative tyres and ratios are taken into the fields as they are, and Calculate
      // names the first one; the fields derived from them are checked in reading order.
      {"negative tyre width", "-test1", FieldId::TSWidthEdit, "-175", "",
       {{"TSWidthEdit", "-175"}, {"TDiamEdit", "128.10"}, {"TCircEdit", "402.44"}},
       Ends::Warning, refused("Tyre width must be more than 0."), 0, ""},
      {"negative rim", "-test1", FieldId::TSDiamEdit, "-14", "",
       {{"TSDiamEdit", "-14"}, {"TDiamEdit", "-128.10"}, {"TCircEdit", "-402.44"}},
       Ends::Warning, refused("Rim diameter must be more than 0."), 0, ""},
      {"negative diameter", "-test2", FieldId::TDiamEdit, "-600", "",
       {{"TDiamEdit", "-600.00"}, {"TCircEdit", "-1884.96"}}, Ends::Warning,
       refused("Tyre diameter must be more than 0."), 0, ""},
      {"negative circumference", "-test2", FieldId::TCircEdit, "-1", "",
       {{"TCircEdit", "-1.00"}, {"TDiamEdit", "-0.32"}}, Ends::Warning,
       refused("Tyre circumference must be more than 0."), 0, ""},
      {"negative 1st gear", "-test1", FieldId::GearEdit1, "-3.462", "",
       {{"GearEdit1", "-3.462"}, {"CRatio1", "-12.636"}}, Ends::Warning,
       refused("1st gear must be more than 0."), 0, ""},
      {"negative final drive", "-test1", FieldId::FinalEdit, "-3.650", "",
       {{"FinalEdit", "-3.650"},
        {"CRatio1", "-12.636"},
        {"CRatio2", "-7.117"},
        {"CRatio3", "-5.084"},
        {"CRatio4", "-3.873"},
        {"CRatio5", "-3.205"}},
       Ends::Warning, refused("Final Gear Ratio must be more than 0."), 0, ""},
  };
  // clang-format on
}

TEST(HostileFieldText, EndsInAMessageOrTheDocumentedReport) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    testing::RecordingView view;
    MainFormLogic form(view);
    FormCreate(form, {c.start}, "");
    FieldTexts expected = AllTexts(form);
    for (const auto& [name, text] : c.changed) {
      ASSERT_TRUE(expected.count(name)) << name;
      expected[name] = text;
    }

    ASSERT_TRUE(form.Field(c.field).Acceptable(c.text))
        << "the keys can type every one of these texts";
    std::string fault;
    try {
      form.EnterField(c.field, c.text);
    } catch (const UncheckedError& e) {
      fault = e.what();
    }
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(AllTexts(form), expected);

    fault.clear();
    try {
      form.CalcBtnClick();
    } catch (const UncheckedError& e) {
      fault = e.what();
    }
    // Calculate reads the fields and never changes them.
    EXPECT_EQ(AllTexts(form), expected);
    switch (c.ends) {
      case Ends::Report:
        EXPECT_EQ(fault, "");
        EXPECT_TRUE(view.warnings.empty());
        EXPECT_TRUE(form.SaveEnabled());
        break;
      case Ends::Warning:
        EXPECT_EQ(fault, "");
        EXPECT_EQ(view.warnings, std::vector<std::string>{c.message});
        EXPECT_FALSE(form.SaveEnabled());
        break;
      case Ends::Fault:
        EXPECT_EQ(fault, c.message);
        EXPECT_TRUE(view.warnings.empty());
        EXPECT_FALSE(form.SaveEnabled());
        break;
    }
    EXPECT_EQ(form.ResultLines().size(), c.lines);
    EXPECT_EQ(static_cast<std::size_t>(form.ResultLineCount()), form.ResultLines().size());
    EXPECT_EQ(view.shown, form.ResultLines());
    if (!c.line.empty()) {
      EXPECT_NE(std::find(form.ResultLines().begin(), form.ResultLines().end(), c.line),
                form.ResultLines().end())
          << c.line;
    }
  }
}

// A paste or an edit the keys could not type is refused whole, however long it is.
TEST(HostileFieldText, RefusedLongTextChangesNothing) {
  testing::RecordingView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  const FieldTexts before = AllTexts(form);
  const auto ratios = form.OverallRatios();
  view.changedFields.clear();

  const std::string withLetter = kDigits100k + "e";
  EXPECT_FALSE(form.EditField(FieldId::RevEdit, withLetter));
  Caret caret{2, 2, 0};
  EXPECT_FALSE(form.InsertIntoField(FieldId::RevEdit, withLetter, caret));
  EXPECT_FALSE(form.InsertIntoField(FieldId::RevEdit, kDigits100k + ".5", caret));
  Caret gearCaret{0, 0, 5};
  EXPECT_FALSE(form.InsertIntoField(FieldId::GearEdit1, kDigits100k + "..", gearCaret));
  EXPECT_TRUE(view.changedFields.empty());
  EXPECT_EQ(AllTexts(form), before);
  EXPECT_EQ(form.OverallRatios(), ratios);

  // Pasted digits are taken, and a limit beyond 64 bits then reads as no number.
  EXPECT_TRUE(form.InsertIntoField(FieldId::RevEdit, kDigits100k, caret));
  EXPECT_EQ(form.RevEdit().Text(), "65" + kDigits100k + "00");
  form.LeaveField(FieldId::RevEdit);
  EXPECT_EQ(form.RevEdit().Text(), "");
}

}  // namespace
}  // namespace ratiokit
