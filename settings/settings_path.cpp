/*
 * Works out the settings file's path in two steps. The first gathers facts from the process and
 * its environment; the second chooses from those facts alone, so equal facts give equal paths. No
 * folder or file is created here.
 */
#include "settings/settings_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace ratiokit {

namespace {

std::string ConfigHome(const SettingsPathFacts& facts) {
  if (facts.xdgConfigHome && !facts.xdgConfigHome->empty() && facts.xdgConfigHome->front() == '/')
    return *facts.xdgConfigHome;
  // No home at all leaves the root folder, as Qt's home path does; the write then fails
  // and says where it tried.
  const std::string home = facts.home.empty() ? std::string("/") : facts.home;
  return home.back() == '/' ? home + ".config" : home + "/.config";
}

std::string PasswordHome() {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no limit to suggest; 16384 bytes serve then. A buffer too small
  // for the entry makes the lookup fail, which gives an empty home.
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with `found` null, so both are tested. pw_dir points into
  // `buffer`; the returned string copies it before the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir)
    return {};
  return found->pw_dir;
}

}  // namespace

std::string SettingsFilePath(const std::string& folder) {
  if (folder.empty()) return kSettingsFileName;
  return folder.back() == '/' ? folder + kSettingsFileName : folder + "/" + kSettingsFileName;
}

std::string ChooseSettingsFilePath(const SettingsPathFacts& facts) {
  if (!facts.installedLayout && facts.programFolderWritable)
    return SettingsFilePath(facts.programFolder);
  const std::string config = ConfigHome(facts);
  // With "/home/u/.config" this gives "/home/u/.config/RatioKit/RatioKit.ini".
  return SettingsFilePath((config.back() == '/' ? config : config + "/") + kSettingsFolderName);
}

SettingsPathFacts GatherSettingsPathFacts(const std::string& programFolder, bool installedLayout) {
  SettingsPathFacts facts;
  facts.programFolder = programFolder;
  facts.installedLayout = installedLayout;
  // Creating a file takes write and search permission on the folder.
  facts.programFolderWritable =
      !programFolder.empty() && access(programFolder.c_str(), W_OK | X_OK) == 0;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) facts.xdgConfigHome = xdg;
  if (const char* home = std::getenv("HOME")) facts.home = home;
  if (facts.home.empty()) facts.home = PasswordHome();
  return facts;
}

}  // namespace ratiokit
