#include "settings/setup_file.h"

#include <filesystem>

#include "calc/arithmetic_fault.h"
#include "files/ini_document.h"
#include "files/ini_text.h"
#include "files/text_file.h"
#include "settings/car_sections.h"
#include "settings/start_up.h"

namespace ratiokit {

namespace {

constexpr const char* kSetup = "Setup";

// One line, as a key's value can hold it.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace

namespace {

IoResult<SetupFile> CheckedSetup(std::string path, IoResult<DecodedText> text) {
  if (!text) return IoError{text.Reason()};
  SetupFile setup{std::move(path), std::move(std::move(text).Value().text)};
  if (!IsSetupText(setup.text))
    return IoError{"it has no [Defaults] section, so it is no RatioKit setup"};
  return setup;
}

}  // namespace

IoResult<SetupFile> ReadSetupFile(const std::string& path, FileSystem& files) {
  // In any encoding a settings file may have, as start-up reads RatioKit.ini.
  return CheckedSetup(path, ReadTextFile(path, files, kMaxSetupBytes));
}

IoResult<SetupFile> SetupFromBytes(std::string path, std::string bytes) {
  if (bytes.size() > kMaxSetupBytes) return TooLargeError(kMaxSetupBytes);
  return CheckedSetup(std::move(path), CheckedText(std::move(bytes)));
}

bool IsSetupText(std::string_view text) { return IniText(text).HasSection("Defaults"); }

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string BaseNameOf(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

std::string SetupName(const SetupFile& setup) {
  std::string name = IniText(setup.text).Find(kSetup, "Name").value_or(std::string());
  return name.empty() ? BaseNameOf(setup.path) : name;
}

CarInputs ReadSetupCar(const SetupFile& setup, std::vector<LeftOut>& leftOut) {
  return ReadCarSections(IniDocument::FromText(IniText(setup.text)), leftOut);
}

void LoadSetup(MainFormLogic& form, const SetupFile& setup) {
  const IniText text(setup.text);
  form.ResetForm();
  StartUpFromText(form, text);
  // RatioKit.ini names no gear set: it was entered by hand.
  const std::string gearSet = text.Find(kSetup, "GearSet").value_or(std::string());
  if (!gearSet.empty()) form.LoadGearSetName(gearSet);
  form.NameCaption(FileNameOf(setup.path));
}

SetupResult OpenSetup(MainFormLogic& form, const std::string& path, FileSystem& files,
                      CarInputs* car) {
  return OpenSetup(form, ReadSetupFile(path, files), AbsolutePath(path), car);
}

SetupResult OpenSetup(MainFormLogic& form, const IoResult<SetupFile>& setup,
                      const std::string& shownAs, CarInputs* car) {
  std::string reason = setup.Reason();
  CarInputs carRead;
  if (setup && car) {
    std::vector<LeftOut> leftOut;
    carRead = ReadSetupCar(setup.Value(), leftOut);
    if (!leftOut.empty()) reason = leftOut.front().key + ": " + leftOut.front().reason;
  }
  if (setup && reason.empty()) {
    // A fault part-way would leave the form half loaded: try it on a scratch form first.
    NullFormView scratchView;
    MainFormLogic scratch(scratchView);
    try {
      LoadSetup(scratch, setup.Value());
    } catch (const UncheckedError& fault) {
      reason = fault.what();
    }
  }
  if (!reason.empty()) return {"Unable to open " + shownAs + ": " + reason, {}};
  // The same steps on the same text cannot fault where the scratch form did not.
  LoadSetup(form, setup.Value());
  if (car) *car = std::move(carRead);
  return {{}, SetupName(setup.Value())};
}

std::string SetupFileText(const MainFormLogic& form, std::string_view name, const CarInputs* car) {
  IniText text(ClosedSettingsText(form, {}, car));
  text.Set(kSetup, "Name", OneLine(name));
  text.Set(kSetup, "GearSet", OneLine(form.GearSetName()));
  return text.Text();
}

SetupResult SaveSetup(const MainFormLogic& form, const std::string& path, std::string_view name,
                      FileSystem& files, const CarInputs* car) {
  const IoResult<> written = files.WriteFile(path, SetupFileText(form, name, car));
  if (!written) return {"Unable to write to " + AbsolutePath(path) + ": " + written.Reason(), {}};
  return {{}, std::string(name)};
}

}  // namespace ratiokit
