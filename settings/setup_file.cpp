#include "settings/setup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "calc/arithmetic_fault.h"
#include "files/ini_text.h"
#include "files/safe_write.h"
#include "files/text_encoding.h"
#include "settings/start_up.h"

namespace ratiokit {

namespace {

constexpr const char* kSetup = "Setup";

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string FullPathOf(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Control characters other than the blanks and line ends a text may hold.
bool LooksBinary(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
         byte != '\v') ||
        byte == 0x7f)
      return true;
  }
  return false;
}

// At most kMaxSetupBytes + 1 bytes: enough to tell a file that is too large.
void ReadAtMost(int fd, std::string& text, std::string& reason) {
  char buffer[65536];
  while (text.size() <= kMaxSetupBytes) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = SystemReason(errno);
      return;
    }
    if (n == 0) return;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// One line, as a key's value can hold it.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace

IoResult<SetupFile> ReadSetupFile(const std::string& path) {
  // Non-blocking, so a pipe or a device in the file's place is refused, never waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  SetupFile setup{path, {}};
  std::string reason;
  struct stat st {};
  if (fstat(fd, &st) != 0)
    reason = SystemReason(errno);
  else if (S_ISDIR(st.st_mode))
    reason = "it is a folder, not a file";
  else if (!S_ISREG(st.st_mode))
    reason = "it is not a regular file";
  else if (static_cast<std::size_t>(st.st_size) > kMaxSetupBytes)
    reason = "it is larger than 1 MB";
  else
    ReadAtMost(fd, setup.text, reason);
  close(fd);
  if (!reason.empty()) return IoError{reason};
  // The file may have grown since it was measured.
  if (setup.text.size() > kMaxSetupBytes) return IoError{"it is larger than 1 MB"};
  // In any encoding a settings file may have, as start-up reads RatioKit.ini.
  std::optional<DecodedText> decoded = DecodeText(std::move(setup.text));
  if (!decoded || LooksBinary(decoded->text)) return IoError{"it is not a text file"};
  setup.text = std::move(decoded->text);
  if (!HasIniSection(setup.text, "Defaults"))
    return IoError{"it has no [Defaults] section, so it is no RatioKit setup"};
  return setup;
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string BaseNameOf(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

std::string SetupName(const SetupFile& setup) {
  std::string name = FindIniValue(setup.text, kSetup, "Name").value_or(std::string());
  return name.empty() ? BaseNameOf(setup.path) : name;
}

void LoadSetup(MainFormLogic& form, const SetupFile& setup) {
  form.ResetForm();
  StartUpFromText(form, setup.text);
  // RatioKit.ini names no gear set: it was entered by hand.
  const std::string gearSet = FindIniValue(setup.text, kSetup, "GearSet").value_or(std::string());
  if (!gearSet.empty()) form.LoadGearSetName(gearSet);
  form.NameCaption(FileNameOf(setup.path));
}

SetupResult OpenSetup(MainFormLogic& form, const std::string& path) {
  const IoResult<SetupFile> setup = ReadSetupFile(path);
  std::string reason = setup.Reason();
  if (setup) {
    // A fault part-way would leave the form half loaded: try it on a scratch form first.
    NullFormView scratchView;
    MainFormLogic scratch(scratchView);
    try {
      LoadSetup(scratch, setup.Value());
    } catch (const UncheckedError& fault) {
      reason = fault.what();
    }
  }
  if (!reason.empty()) return {"Unable to open " + FullPathOf(path) + ": " + reason, {}};
  // The same steps on the same text cannot fault where the scratch form did not.
  LoadSetup(form, setup.Value());
  return {{}, SetupName(setup.Value())};
}

std::string SetupFileText(const MainFormLogic& form, std::string_view name) {
  std::string text = ClosedSettingsText(form);
  text = WithIniValue(text, kSetup, "Name", OneLine(name));
  return WithIniValue(text, kSetup, "GearSet", OneLine(form.GearSetName()));
}

SetupResult SaveSetup(const MainFormLogic& form, const std::string& path, std::string_view name) {
  const IoResult<> written = SafeWriteFile(path, SetupFileText(form, name));
  if (!written) return {"Unable to write to " + FullPathOf(path) + ": " + written.Reason(), {}};
  return {{}, std::string(name)};
}

}  // namespace ratiokit
