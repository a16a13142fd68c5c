// Setup files: the sections and keys of RatioKit.ini plus a [Setup] section with the
// setup's Name and the GearSet the report header shows, so any RatioKit.ini is a setup.
// A setup is loaded by the steps start-up takes for RatioKit.ini and written by the
// close's rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/main_form_logic.h"
#include "car/car_inputs.h"
#include "files/file_system.h"
#include "files/io_result.h"
#include "settings/stored_inputs.h"

namespace ratiokit {

inline constexpr std::size_t kMaxSetupBytes = 1024 * 1024;
inline constexpr const char* kSetupFilter = "RatioKit setups (*.ini)";

// A file that passed the checks, held whole.
struct SetupFile {
  std::string path;  // as given; empty for a setup made in memory
  std::string text;  // 8-bit or UTF-8, without a byte-order mark
};

// What reading or writing a setup came to; `message` names the file and the reason.
struct [[nodiscard]] SetupResult {
  std::string message;  // empty when it worked
  std::string name;     // the name of the setup opened
  bool Ok() const { return message.empty(); }
};

// The file at `path` when it is a setup: a regular text file of at most kMaxSetupBytes
// with a Defaults section. Otherwise the reason why ("it is a folder, not a file").
IoResult<SetupFile> ReadSetupFile(const std::string& path, FileSystem& files = RealFileSystem());
// The same checks on the bytes of a setup that came from elsewhere (a file a browser hands
// over, a link); `path` is what the setup is called.
IoResult<SetupFile> SetupFromBytes(std::string path, std::string bytes);
// True when `text` holds what makes a setup, a Defaults section.
bool IsSetupText(std::string_view text);

// The car and engine a setup holds; a value the model cannot take is left out and named in
// `leftOut`.
CarInputs ReadSetupCar(const SetupFile& setup, std::vector<LeftOut>& leftOut);

// The name shown for a setup: its Setup/Name, or the file's base name when that is empty.
std::string SetupName(const SetupFile& setup);
// "track.ini" and "track" for "/home/me/track.ini".
std::string FileNameOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

// Loads the setup as start-up loads RatioKit.ini, restores its gear set's name and puts
// the file's name in the caption. A field handler's fault throws UncheckedError part-way,
// so a form in use is opened with OpenSetup instead.
void LoadSetup(MainFormLogic& form, const SetupFile& setup);

// Opens the setup at `path` into `form` whole or not at all: the file is read and
// checked, loaded into a scratch form and only then into `form`.
// With `car`, the setup's car and engine go there; a value the model cannot take refuses
// the setup as a field's fault does.
SetupResult OpenSetup(MainFormLogic& form, const std::string& path,
                      FileSystem& files = RealFileSystem(), CarInputs* car = nullptr);
// The same for a setup read already, or why it could not be; the message names it as
// `shownAs`.
SetupResult OpenSetup(MainFormLogic& form, const IoResult<SetupFile>& setup,
                      const std::string& shownAs, CarInputs* car = nullptr);

// The bytes of a setup file for the form's inputs: what a close writes from scratch (the
// car's sections too, with `car`), then the Setup section with `name` and the gear set's
// name.
std::string SetupFileText(const MainFormLogic& form, std::string_view name,
                          const CarInputs* car = nullptr);
// Writes that file with the safe write.
SetupResult SaveSetup(const MainFormLogic& form, const std::string& path, std::string_view name,
                      FileSystem& files = RealFileSystem(), const CarInputs* car = nullptr);

}  // namespace ratiokit
