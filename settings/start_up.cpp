#include "settings/start_up.h"

#include "calc/arithmetic_fault.h"
#include "files/ini_file.h"
#include "settings/ini_memory.h"
#include "settings/test_data.h"
#include "settings/tyre_size_text.h"

namespace ratiokit {

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kDefaults = "Defaults";
constexpr const char* kGearKeys[6] = {"Gear1", "Gear2", "Gear3", "Gear4", "Gear5", "Gear6"};

// A refused write ends the close with the message the window shows; a text in memory
// refuses nothing.
void Written(const IniFile& ini, const IoResult<>& result) {
  if (!result) throw UncheckedError("Unable to write to " + ini.FullPath());
}
void Written(const IniMemory&, const IoResult<>&) {}

// `Ini` is the file on the disk or a whole text in memory: both take the same steps.
template <typename Ini>
void LoadInputs(MainFormLogic& form, const Ini& ini) {
  form.LoadField(FieldId::FinalEdit, ini.ReadString(kDefaults, "Final"));
  form.LoadField(FieldId::RevEdit, ini.ReadString(kDefaults, "RevMax"));
  form.LoadField(FieldId::MaxEdit, ini.ReadString(kDefaults, "MaxPower"));
  form.LoadField(FieldId::TDiamEdit, ini.ReadString(kDefaults, "TyreDiam"));
  // A stored diameter wins; the size is read only when the diameter came out empty.
  if (form.TDiamEdit().Empty()) {
    const TyreSizeTexts size = SplitTyreSize(ini.ReadString(kDefaults, "TyreSize"));
    form.LoadField(FieldId::TSWidthEdit, size.width);
    form.LoadField(FieldId::TSAspectEdit, size.aspect);
    form.LoadField(FieldId::TSDiamEdit, size.rim);
  }
  for (int n = 1; n <= 6; ++n)
    form.LoadField(GearEditId(n), ini.ReadString(kDefaults, kGearKeys[n - 1]));
  form.FinishLoading(true);
}

template <typename Ini>
void StartUp(MainFormLogic& form, const std::vector<std::string>& args, const Ini& ini) {
  form.BeginStartUp();
  const std::string first = args.empty() ? std::string() : args.front();
  if (const TestDataSet* set = FindTestDataSet(first)) {
    for (const TestInput& input : set->inputs) form.LoadField(input.field, input.text);
    form.FinishLoading(false);
  } else {
    LoadInputs(form, ini);
  }

  // The unit choice comes from the file also with a test switch.
  form.LoadUnitChoice(ini.ReadBool(kMain, "Metric", true));
}

template <typename Ini>
void WriteInputs(const MainFormLogic& form, Ini& ini) {
  Written(ini, ini.WriteBool(kMain, "Metric", form.MetricUnits()));
  Written(ini, ini.WriteString(kDefaults, "Final", form.FinalEdit().Text()));
  Written(ini, ini.WriteString(kDefaults, "RevMax", form.RevEdit().Text()));
  Written(ini, ini.WriteString(kDefaults, "MaxPower", form.MaxEdit().Text()));
  // A refused deletion reports nothing.
  if (!form.TSWidthEdit().Empty() && !form.TSAspectEdit().Empty() && !form.TSDiamEdit().Empty()) {
    ini.DeleteKey(kDefaults, "TyreDiam").Ignore();
    Written(ini,
            ini.WriteString(kDefaults, "TyreSize",
                            JoinTyreSize({form.TSWidthEdit().Text(), form.TSAspectEdit().Text(),
                                          form.TSDiamEdit().Text()})));
  } else {
    ini.DeleteKey(kDefaults, "TyreSize").Ignore();
    Written(ini, ini.WriteString(kDefaults, "TyreDiam", form.TDiamEdit().Text()));
  }
  for (int n = 1; n <= 6; ++n)
    Written(ini, ini.WriteString(kDefaults, kGearKeys[n - 1], form.GearEdit(n).Text()));
}

}  // namespace

void FormCreate(MainFormLogic& form, const std::vector<std::string>& args,
                const std::string& iniPath) {
  StartUp(form, args, IniFile(iniPath));
}

void StartUpFromText(MainFormLogic& form, std::string_view settingsText) {
  StartUp(form, {}, IniMemory(std::string(settingsText)));
}

void FormClose(const MainFormLogic& form, const std::string& iniPath) {
  IniFile ini(iniPath);
  WriteInputs(form, ini);
}

std::string ClosedSettingsText(const MainFormLogic& form, std::string_view settingsText) {
  IniMemory ini{std::string(settingsText)};
  WriteInputs(form, ini);
  return ini.Text();
}

}  // namespace ratiokit
