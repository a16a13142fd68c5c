// Any bytes as RatioKit.ini: start-up over them, then close into a second file.
// What close wrote must read back as written, and a second start from it must give
// the same inputs.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/arithmetic_fault.h"
#include "calc/main_form_logic.h"
#include "calc/number_text.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_temp_folder.h"
#include "files/ini_file.h"
#include "settings/start_up.h"
#include "settings/tyre_size_text.h"

namespace ratiokit {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "settings rule broken: %s\n", what.c_str());
  std::abort();
}

bool IsFault(const UncheckedError& e) {
  const std::string m = e.what();
  return m == kDivisionByZero || m == kInvalidOperation || m == kOverflow;
}

// Runs start-up; false when it ended in one of the arithmetic faults the window shows.
bool Start(MainFormLogic& form, const std::vector<std::string>& args, const std::string& path) {
  try {
    FormCreate(form, args, path);
    return true;
  } catch (const UncheckedError& e) {
    if (!IsFault(e)) Fail(std::string("start-up raised '") + e.what() + "'");
    return false;
  }
}

void ExpectStored(const IniFile& ini, const char* section, const char* key,
                  const std::string& text) {
  const std::string stored = ini.ReadString(section, key);
  if (stored != text)
    Fail(std::string(key) + " reads back as '" + stored + "', not '" + text + "'");
}

bool SizeGiven(const MainFormLogic& form) {
  return !form.TSWidthEdit().Empty() && !form.TSAspectEdit().Empty() && !form.TSDiamEdit().Empty();
}

void CheckWritten(const MainFormLogic& form, const std::string& path) {
  const IniFile ini(path);
  if (ini.ReadBool("Main", "Metric", !form.MetricUnits()) != form.MetricUnits())
    Fail("Metric does not read back");
  ExpectStored(ini, "Defaults", "Final", form.FinalEdit().Text());
  ExpectStored(ini, "Defaults", "RevMax", form.RevEdit().Text());
  ExpectStored(ini, "Defaults", "MaxPower", form.MaxEdit().Text());
  if (SizeGiven(form)) {
    ExpectStored(ini, "Defaults", "TyreSize",
                 JoinTyreSize({form.TSWidthEdit().Text(), form.TSAspectEdit().Text(),
                               form.TSDiamEdit().Text()}));
  } else {
    ExpectStored(ini, "Defaults", "TyreDiam", form.TDiamEdit().Text());
  }
  const char* gears[] = {"Gear1", "Gear2", "Gear3", "Gear4", "Gear5", "Gear6"};
  for (int n = 1; n <= 6; ++n) ExpectStored(ini, "Defaults", gears[n - 1], form.GearEdit(n).Text());
}

// A number too small for the field's decimals shows as "0.000"; stored so, it reads
// back as zero, and the field starts empty.
bool ShowsZero(const NumericField& field) {
  const auto value = ParseDecimal(field.Text());
  return !field.Empty() && value && *value == 0;
}

// True when every field came back with its text.
bool ExpectSameInputs(const MainFormLogic& a, const MainFormLogic& b, bool withTyre) {
  bool allKept = true;
  for (const FieldId id : AllFields()) {
    const NumericField& fa = a.Field(id);
    const NumericField& fb = b.Field(id);
    const std::string& name = fa.Name();
    const bool tyre = name.rfind("TS", 0) == 0 || name == "TDiamEdit" || name == "TCircEdit";
    // An overall ratio may carry digits of a stored number that the file only holds rounded.
    if ((tyre && !withTyre) || name.rfind("CRatio", 0) == 0) continue;
    if (ShowsZero(fa) && fb.Empty()) {
      if (tyre) withTyre = false;
      allKept = false;
      continue;
    }
    if (fa.Text() != fb.Text())
      Fail(name + " restarts as '" + fb.Text() + "', not '" + fa.Text() + "'");
  }
  if (a.MetricUnits() != b.MetricUnits()) Fail("the unit choice does not survive a restart");
  if (withTyre && a.TyreCircMM() != b.TyreCircMM()) Fail("the tyre does not survive a restart");
  return allKept;
}

}  // namespace
}  // namespace ratiokit

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ratiokit;
  fuzz::FuzzInput in(data, size);
  const std::uint8_t mode = in.Byte();
  static const std::vector<std::string> kArgs[] = {{}, {"-test1"}, {"-test2"}, {"-test1x"}};
  const std::vector<std::string>& args = kArgs[mode % 4];
  // Close either writes over a copy of the same bytes or makes a new file.
  const bool overCopy = (mode & 4) != 0;
  const std::string bytes = in.Rest();

  const std::string& folder = fuzz::TempFolder();
  const std::string first = folder + "/RatioKit.ini";
  const std::string second = folder + "/closed.ini";
  const std::string third = folder + "/again.ini";
  fuzz::PutFile(first, bytes);
  unlink(third.c_str());
  if (overCopy)
    fuzz::PutFile(second, bytes);
  else
    unlink(second.c_str());

  NullFormView view;
  MainFormLogic form(view);
  const bool started = Start(form, args, first);
  if (fuzz::GetFile(first) != bytes) Fail("start-up changed the settings file");
  FormClose(form, second);
  CheckWritten(form, second);
  if (!started) return 0;

  MainFormLogic again(view);
  if (!Start(again, {}, second)) Fail("a file written at close does not start again");
  // A size with a part missing is not stored (the diameter is), and over a copy a stale
  // duplicate key may be found again: then the tyre need not come back.
  const bool sizeBlank =
      form.TSWidthEdit().Empty() && form.TSAspectEdit().Empty() && form.TSDiamEdit().Empty();
  const bool allKept = ExpectSameInputs(form, again, !overCopy && (SizeGiven(form) || sizeBlank));
  if (!overCopy && allKept) {
    FormClose(again, third);
    if (fuzz::GetFile(third) != fuzz::GetFile(second)) Fail("a second close writes other bytes");
  }
  return 0;
}
