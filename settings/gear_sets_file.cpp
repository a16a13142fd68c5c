#include "settings/gear_sets_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <unordered_map>

#include "catalogue/gear_set_lookup.h"

namespace ratiokit {

namespace {

constexpr std::string_view kSectionPrefix = "GearSet";

std::string GearKey(std::size_t gear) { return "Gear" + std::to_string(gear); }

// A value that begins and ends with the same quote loses that pair when read: a second
// pair keeps it.
std::string StoredValue(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front())
    return "\"" + std::string(text) + "\"";
  return std::string(text);
}

// The set a section holds, or why it holds none.
std::optional<OwnGearSet> ReadSection(const IniText& text, const std::string& section,
                                      std::string& problem) {
  OwnGearSet set;
  set.name = text.Find(section, "Name").value_or(std::string());
  set.group = text.Find(section, "Group").value_or(std::string());
  // One past the most, so that a set of more gears is told rather than cut short.
  for (std::size_t g = 1; g <= kGearSetMostGears + 1; ++g) {
    const std::string stored = text.Find(section, GearKey(g)).value_or(std::string());
    const std::optional<std::string> shown = GearFieldText(stored);
    if (!shown) {
      problem = "Gear " + std::to_string(g) + ", '" + stored + "', is no ratio.";
      return std::nullopt;
    }
    set.gears.push_back(*shown);
  }
  while (!set.gears.empty() && set.gears.back().empty()) set.gears.pop_back();
  if (const std::optional<std::string> fault = OwnGearSetFault(set)) {
    problem = *fault;
    return std::nullopt;
  }
  return set;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A group's name as GroupSpelling compares it.
std::string CaseFolded(std::string text) {
  for (char& c : text) c = Lower(c);
  return text;
}

// The number of a section named "GearSet<n>" in any case; 0 for any other name.
unsigned long SectionNumber(std::string_view section) {
  if (section.size() <= kSectionPrefix.size() ||
      !std::equal(kSectionPrefix.begin(), kSectionPrefix.end(), section.begin(),
                  [](char a, char b) { return Lower(a) == Lower(b); }))
    return 0;
  const std::string_view digits = section.substr(kSectionPrefix.size());
  unsigned long number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return ec == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// Only the set's own keys change; the section keeps every other line.
void WriteSet(IniDocument& document, const std::string& section, const OwnGearSet& set) {
  document.WriteString(section, "Name", StoredValue(set.name));
  if (set.group.empty()) {
    document.DeleteKey(section, "Group");
  } else {
    document.WriteString(section, "Group", StoredValue(set.group));
  }
  for (std::size_t g = 1; g <= kGearSetMostGears; ++g) {
    if (g <= set.gears.size()) {
      document.WriteString(section, GearKey(g), set.gears[g - 1]);
    } else {
      document.DeleteKey(section, GearKey(g));
    }
  }
}

}  // namespace

std::string GearSetsFilePath(const std::string& settingsFile) {
  return (std::filesystem::path(settingsFile).parent_path() / kGearSetsFileName).string();
}

GearSetsRead ReadGearSets(const IniText& text) {
  GearSetsRead read;
  for (const std::string& section : text.Sections()) {
    std::string problem;
    if (std::optional<OwnGearSet> set = ReadSection(text, section, problem)) {
      read.sets.push_back(std::move(*set));
      read.sections.push_back(section);
    } else {
      read.problems.push_back("[" + section + "]: " + problem);
    }
  }
  return read;
}

std::string GearSetsFileText(const std::vector<OwnGearSet>& sets) {
  IniDocument document = IniDocument::FromText(IniText());
  for (std::size_t i = 0; i < sets.size(); ++i)
    WriteSet(document, std::string(kSectionPrefix) + std::to_string(i + 1), sets[i]);
  return document.Text().Text();
}

GearSetsFile GearSetsFile::Load(const std::string& path, FileSystem& files) {
  GearSetsFile file;
  file.path_ = path;
  file.document_ = IniDocument::LoadTextFile(path, files, kMaxGearSetsBytes);
  file.read_ = ReadGearSets(file.document_.Text());
  return file;
}

std::optional<std::string> GearSetsFile::ReadError() const {
  const std::optional<IoError> error = document_.ReadError();
  if (!error) return std::nullopt;
  return "Unable to read " + AbsolutePath(path_) + ": " + error->reason;
}

void GearSetsFile::Write(const std::string& section, const OwnGearSet& set) {
  WriteSet(document_, section, set);
  read_ = ReadGearSets(document_.Text());
}

void GearSetsFile::PutAll(std::vector<OwnGearSet> sets) {
  // The sections of the sets by name and the groups' spellings, as each Put would find them
  // in the sets before it: the first of a name or spelling counts.
  std::unordered_map<std::string, std::string> sectionOf;
  std::unordered_map<std::string, std::string> spellingOf;
  for (std::size_t i = 0; i < read_.sets.size(); ++i) {
    sectionOf.emplace(GearSetKey(read_.sets[i].name), read_.sections[i]);
    spellingOf.emplace(CaseFolded(read_.sets[i].group), read_.sets[i].group);
  }
  unsigned long highest = 0;
  for (const std::string& section : document_.Text().Sections())
    highest = std::max(highest, SectionNumber(section));
  for (OwnGearSet& set : sets) {
    set.group = spellingOf.emplace(CaseFolded(set.group), set.group).first->second;
    const auto [at, added] = sectionOf.emplace(GearSetKey(set.name), std::string());
    if (added) at->second = std::string(kSectionPrefix) + std::to_string(++highest);
    WriteSet(document_, at->second, set);
  }
  read_ = ReadGearSets(document_.Text());
}

void GearSetsFile::Replace(std::size_t index, const OwnGearSet& set) {
  Write(read_.sections.at(index), set);
}

void GearSetsFile::Remove(std::size_t index) {
  document_.DeleteSection(read_.sections.at(index));
  read_ = ReadGearSets(document_.Text());
}

GearSetsResult GearSetsFile::Save(FileSystem& files) const {
  const IoResult<> written = document_.Save(path_, files);
  if (!written) return {"Unable to write to " + AbsolutePath(path_) + ": " + written.Reason()};
  return {};
}

ImportedGearSets ReadGearSetFile(const std::string& path, FileSystem& files) {
  ImportedGearSets imported;
  const IniDocument document = IniDocument::LoadTextFile(path, files, kMaxGearSetsBytes);
  if (!document.Exists() || document.ReadError()) {
    const IoError error = document.ReadError().value_or(SystemError(ENOENT));
    imported.message = "Unable to open " + AbsolutePath(path) + ": " + error.reason;
    return imported;
  }
  GearSetsRead read = ReadGearSets(document.Text());
  imported.sets = std::move(read.sets);
  imported.problems = std::move(read.problems);
  if (imported.sets.empty())
    imported.message = "Unable to open " + AbsolutePath(path) + ": it holds no gear sets";
  return imported;
}

GearSetsResult ExportGearSets(const std::string& path, const std::vector<OwnGearSet>& sets,
                              FileSystem& files) {
  const IoResult<> written = files.WriteFile(path, GearSetsFileText(sets));
  if (!written) return {"Unable to write to " + AbsolutePath(path) + ": " + written.Reason()};
  return {};
}

}  // namespace ratiokit
