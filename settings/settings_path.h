// Where RatioKit.ini lives: beside the program for a build-tree copy in a folder the user
// can write, otherwise in the user's configuration folder, so an installed copy never
// loses its inputs to a folder it may not write.
#pragma once

#include <optional>
#include <string>

namespace ratiokit {

inline constexpr const char* kSettingsFileName = "RatioKit.ini";

// The settings file in `folder` (beside the program, or the per-user settings folder).
std::string SettingsFilePath(const std::string& folder);

// The folder under the configuration home that holds the settings file.
inline constexpr const char* kSettingsFolderName = "RatioKit";

// What the choice depends on; gathered from the running process, or given by a test.
struct SettingsPathFacts {
  std::string programFolder;
  // Built with the install option: never keep the file beside the program.
  bool installedLayout = false;
  // The user may create files in programFolder (access(2) with W_OK, so root always may).
  bool programFolderWritable = false;
  // $XDG_CONFIG_HOME; nullopt when unset.
  std::optional<std::string> xdgConfigHome;
  std::string home;
};

// A writable build-tree copy: programFolder/RatioKit.ini. Otherwise
// $XDG_CONFIG_HOME/RatioKit/RatioKit.ini, or HOME/.config/RatioKit/RatioKit.ini when the
// variable is unset, empty or relative (the XDG rules ignore a relative value).
std::string ChooseSettingsFilePath(const SettingsPathFacts& facts);

// The facts for this process: access(2) on the folder, XDG_CONFIG_HOME and HOME from the
// environment, the password entry's home folder when HOME is unset or empty.
SettingsPathFacts GatherSettingsPathFacts(const std::string& programFolder, bool installedLayout);

}  // namespace ratiokit
