// GearSets.ini: the user's own gear sets, in the folder of RatioKit.ini, one section each:
//   [GearSet1]
//   Name=Escort Mk2 ZF
//   Group=Rally
//   Gear1=3.360 ... up to the set's last gear
// Read as a setup file is, a bounded read of text (a file of binary bytes is refused, and
// kept), and written as RatioKit.ini is: the encoding it came in kept, and a safe write. A change
// rewrites only its own section, so the rest of the file (comments, a section this version cannot
// read) stays as it was. A file in this form, exported, is how gear sets are shared.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/own_gear_set.h"
#include "files/file_system.h"
#include "files/ini_document.h"
#include "files/ini_text.h"

namespace ratiokit {

inline constexpr const char* kGearSetsFileName = "GearSets.ini";
// Thousands of sets; a larger file is not read, and not written over.
inline constexpr std::size_t kMaxGearSetsBytes = 1024 * 1024;
inline constexpr const char* kGearSetsFilter = "RatioKit gear sets (*.ini)";

// GearSets.ini in the folder of the settings file `settingsFile`.
std::string GearSetsFilePath(const std::string& settingsFile);

// What reading or writing gear sets came to; `message` names the file and the reason.
struct [[nodiscard]] GearSetsResult {
  std::string message;  // empty when it worked
  bool Ok() const { return message.empty(); }
};

// The sets of a gear-set text, in the order of their sections, and the sections left out.
struct GearSetsRead {
  std::vector<OwnGearSet> sets;
  // The section of each set.
  std::vector<std::string> sections;
  // One line for each section left out: "[GearSet3]: A gear set needs a gear ratio."
  std::vector<std::string> problems;
};
GearSetsRead ReadGearSets(const IniText& text);

// The text of a file holding `sets` and nothing else, as export writes it.
std::string GearSetsFileText(const std::vector<OwnGearSet>& sets);

class GearSetsFile {
 public:
  // A missing file holds no sets. A file that cannot be read, or not as text, holds none
  // and refuses Save, so that it is kept.
  static GearSetsFile Load(const std::string& path, FileSystem& files = RealFileSystem());

  const std::string& Path() const { return path_; }
  const std::vector<OwnGearSet>& Sets() const { return read_.sets; }
  const std::vector<std::string>& Problems() const { return read_.problems; }
  // "Unable to read <path>: <reason>" when the file could not be read.
  std::optional<std::string> ReadError() const;

  // Adds `set`, or replaces the set of the same name in its section; the group takes the
  // spelling in use (PutOwnGearSet).
  void Put(OwnGearSet set) { PutAll({std::move(set)}); }
  // Puts each of `sets` in turn, as that many Puts would, at the cost of one.
  void PutAll(std::vector<OwnGearSet> sets);
  // Sets(), `index` of them, becomes `set` in its section (a rename, a move to a group).
  void Replace(std::size_t index, const OwnGearSet& set);
  void Remove(std::size_t index);

  // Writes the file, making its folder when missing. "Unable to write to <path>: <reason>"
  // when it cannot be written, or was not read.
  GearSetsResult Save(FileSystem& files = RealFileSystem()) const;

 private:
  void Write(const std::string& section, const OwnGearSet& set);

  std::string path_;
  IniDocument document_;
  GearSetsRead read_;
};

// The sets of a file to import, or why there are none to take: "Unable to open <path>:
// it holds no gear sets". `problems` as in GearSetsRead.
struct ImportedGearSets {
  std::vector<OwnGearSet> sets;
  std::vector<std::string> problems;
  std::string message;
};
ImportedGearSets ReadGearSetFile(const std::string& path, FileSystem& files = RealFileSystem());

// Writes `sets` as a file of their own (GearSetsFileText) with a safe write.
GearSetsResult ExportGearSets(const std::string& path, const std::vector<OwnGearSet>& sets,
                              FileSystem& files = RealFileSystem());

}  // namespace ratiokit
