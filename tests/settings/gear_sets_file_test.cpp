// GearSets.ini: where it lives, its text, the changes that touch only their own section,
// its encodings, the reads and writes that fail, and the files that share sets.
#include "settings/gear_sets_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/memory_file_system.h"
#include "files/text_encoding.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

OwnGearSet Set(std::string name, std::string group, Strings gears) {
  return {std::move(name), std::move(group), std::move(gears)};
}

constexpr const char* kPath = "/cfg/RatioKit/GearSets.ini";

TEST(GearSetsFilePath, IsBesideTheSettingsFile) {
  EXPECT_EQ(GearSetsFilePath("/opt/ratiokit/RatioKit.ini"), "/opt/ratiokit/GearSets.ini");
  EXPECT_EQ(GearSetsFilePath("/home/me/.config/RatioKit/RatioKit.ini"),
            "/home/me/.config/RatioKit/GearSets.ini");
  EXPECT_EQ(GearSetsFilePath("RatioKit.ini"), "GearSets.ini");
}

TEST(GearSetsFile, AFirstSetMakesTheFileAndReadsBackAsItWasPut) {
  MemoryFileSystem files;
  GearSetsFile file = GearSetsFile::Load(kPath, files);
  EXPECT_TRUE(file.Sets().empty());
  EXPECT_FALSE(file.ReadError());
  file.Put(Set("ZF 5", "Rally", {"3.650", "", "1.370"}));
  file.Put(Set("Dog", "", {"2.000"}));
  ASSERT_TRUE(file.Save(files).Ok());
  EXPECT_EQ(*files.Get(kPath),
            "[GearSet1]\r\nName=ZF 5\r\nGroup=Rally\r\nGear1=3.650\r\nGear2=\r\nGear3=1.370\r\n"
            "\r\n[GearSet2]\r\nName=Dog\r\nGear1=2.000\r\n");
  const GearSetsFile again = GearSetsFile::Load(kPath, files);
  EXPECT_EQ(again.Sets(), file.Sets());
  EXPECT_EQ(again.Sets(), (std::vector<OwnGearSet>{Set("ZF 5", "Rally", {"3.650", "", "1.370"}),
                                                   Set("Dog", "", {"2.000"})}));
  EXPECT_TRUE(again.Problems().empty());
}

// A file as a user may have edited it: a comment, a key RatioKit does not know, a section
// it cannot read, a value written short, LF line ends.
const std::string kEdited =
    "; my boxes\n"
    "[GearSet1]\n"
    "Name=ZF 5\n"
    "Group=Rally\n"
    "Gear1=3.65\n"
    "Gear2=1.970\n"
    "Note=from the club\n"
    "\n"
    "[Broken]\n"
    "Name=No gears\n"
    "\n"
    "[GearSet7]\n"
    "Name=Dog\n"
    "Gear1=2.000\n";

TEST(GearSetsFile, ReadsEverySectionItCanAndTellsTheOthers) {
  const GearSetsRead read = ReadGearSets(IniText(kEdited));
  EXPECT_EQ(read.sets, (std::vector<OwnGearSet>{Set("ZF 5", "Rally", {"3.650", "1.970"}),
                                                Set("Dog", "", {"2.000"})}));
  EXPECT_EQ(read.sections, (Strings{"GearSet1", "GearSet7"}));
  EXPECT_EQ(read.problems, Strings{"[Broken]: A gear set needs a gear ratio."});

  const struct Case {
    const char* what;
    std::string text;
    std::string problem;
  } bad[] = {
      {"no name", "[S]\nGear1=1.000\n", "[S]: A gear set's name needs a letter or a digit."},
      {"a ratio the field refuses", "[S]\nName=X\nGear1=1.0\nGear2=fast\n",
       "[S]: Gear 2, 'fast', is no ratio."},
      {"an eleventh gear", "[S]\nName=X\nGear1=1\nGear11=1\n",
       "[S]: A gear set holds 10 gears at most."},
      {"a group with '/'", "[S]\nName=X\nGroup=A/B\nGear1=1\n",
       "[S]: A group's name cannot hold '/'."},
  };
  for (const Case& c : bad) {
    const GearSetsRead r = ReadGearSets(IniText(c.text));
    EXPECT_TRUE(r.sets.empty()) << c.what;
    EXPECT_EQ(r.problems, Strings{c.problem}) << c.what;
  }
}

TEST(GearSetsFile, AChangeRewritesOnlyItsOwnSection) {
  const struct Case {
    const char* what;
    std::function<void(GearSetsFile&)> change;
    std::string after;
  } cases[] = {
      {"a new set, after the highest number",
       [](GearSetsFile& f) { f.Put(Set("Crawler", "", {"4.000"})); },
       kEdited + "\n[GearSet8]\nName=Crawler\nGear1=4.000\n"},
      {"the same name again replaces that set, its other keys kept",
       [](GearSetsFile& f) { f.Put(Set("zf-5", "rally", {"3.700"})); },
       "; my boxes\n[GearSet1]\nName=zf-5\nGroup=Rally\nGear1=3.700\nNote=from the club\n\n"
       "[Broken]\nName=No gears\n\n[GearSet7]\nName=Dog\nGear1=2.000\n"},
      {"a rename out of its group",
       [](GearSetsFile& f) {
         f.Replace(0, Set("ZF five", "", {"3.650", "1.970"}));
       },
       "; my boxes\n[GearSet1]\nName=ZF five\nGear1=3.650\nGear2=1.970\nNote=from the club\n\n"
       "[Broken]\nName=No gears\n\n[GearSet7]\nName=Dog\nGear1=2.000\n"},
      {"the last set removed", [](GearSetsFile& f) { f.Remove(1); },
       "; my boxes\n[GearSet1]\nName=ZF 5\nGroup=Rally\nGear1=3.65\nGear2=1.970\n"
       "Note=from the club\n\n[Broken]\nName=No gears\n"},
      {"the first set removed", [](GearSetsFile& f) { f.Remove(0); },
       "; my boxes\n[Broken]\nName=No gears\n\n[GearSet7]\nName=Dog\nGear1=2.000\n"},
      // As three Puts: the second set finds the first's section, the third the one the
      // first made; a group is spelt as in use.
      {"sets put at once",
       [](GearSetsFile& f) {
         f.PutAll({Set("Crawler", "RALLY", {"4.000"}), Set("zf-5", "", {"3.700"}),
                   Set("crawler", "", {"4.100"})});
       },
       "; my boxes\n[GearSet1]\nName=zf-5\nGear1=3.700\nNote=from the club\n\n"
       "[Broken]\nName=No gears\n\n[GearSet7]\nName=Dog\nGear1=2.000\n\n"
       "[GearSet8]\nName=crawler\nGear1=4.100\n"},
      {"a set put at once in a group of another's spelling",
       [](GearSetsFile& f) { f.PutAll({Set("Crawler", "RALLY", {"4.000"})}); },
       kEdited + "\n[GearSet8]\nName=Crawler\nGroup=Rally\nGear1=4.000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    files.Put(kPath, kEdited);
    GearSetsFile file = GearSetsFile::Load(kPath, files);
    c.change(file);
    ASSERT_TRUE(file.Save(files).Ok());
    EXPECT_EQ(*files.Get(kPath), c.after);
    // What is held is what a fresh read of the file finds.
    EXPECT_EQ(file.Sets(), GearSetsFile::Load(kPath, files).Sets());
  }
}

TEST(GearSetsFile, NamesOfAnyTextComeBackAsTheyWere) {
  MemoryFileSystem files;
  GearSetsFile file = GearSetsFile::Load(kPath, files);
  const std::vector<OwnGearSet> sets = {
      Set("\"Quoted\"", "'Group'", {"1.000"}), Set("a=b; c", "[x]", {"1.000"}),
      Set("Grösse \xe2\x80\x93 5", "Straße", {"1.000"}), Set("\"half", "", {"1.000"})};
  for (const OwnGearSet& set : sets) file.Put(set);
  ASSERT_TRUE(file.Save(files).Ok());
  EXPECT_EQ(GearSetsFile::Load(kPath, files).Sets(), sets);
}

TEST(GearSetsFile, KeepsTheEncodingTheFileCameIn) {
  for (const TextEncoding encoding :
       {TextEncoding::EightBit, TextEncoding::Utf8WithMark, TextEncoding::Utf16LittleEndian,
        TextEncoding::Utf16BigEndian}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    MemoryFileSystem files;
    files.Put(kPath, EncodeText("[GearSet1]\r\nName=Größe\r\nGear1=1.000\r\n", encoding));
    GearSetsFile file = GearSetsFile::Load(kPath, files);
    ASSERT_EQ(file.Sets().size(), 1u);
    EXPECT_EQ(file.Sets()[0].name, "Größe");
    file.Put(Set("Zwei", "", {"2.000"}));
    ASSERT_TRUE(file.Save(files).Ok());
    EXPECT_EQ(
        *files.Get(kPath),
        EncodeText("[GearSet1]\r\nName=Größe\r\nGear1=1.000\r\n\r\n[GearSet2]\r\nName=Zwei\r\n"
                   "Gear1=2.000\r\n",
                   encoding));
  }
}

TEST(GearSetsFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  const struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&)> make;
    std::string reason;
  } cases[] = {
      {"refused", [](MemoryFileSystem& f) { f.RefuseReads(kPath); }, "Permission denied"},
      {"too large",
       [](MemoryFileSystem& f) { f.Put(kPath, std::string(kMaxGearSetsBytes + 1, ';')); },
       "it is larger than 1 MB"},
      {"UTF-16 cut short", [](MemoryFileSystem& f) { f.Put(kPath, "\xff\xfe[\0G"s); },
       "it is not a text file"},
      // As an import of the same file would say: no text, so nothing is added to it.
      {"binary", [](MemoryFileSystem& f) { f.Put(kPath, "\x7f\0\x01junk\r\n[GearSet1]\r\n"s); },
       "it is not a text file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    c.make(files);
    const std::optional<std::string> before = files.Get(kPath);
    GearSetsFile file = GearSetsFile::Load(kPath, files);
    EXPECT_TRUE(file.Sets().empty());
    EXPECT_EQ(file.ReadError(), "Unable to read " + std::string(kPath) + ": " + c.reason);
    file.Put(Set("New", "", {"1.000"}));
    const GearSetsResult saved = file.Save(files);
    EXPECT_EQ(saved.message, "Unable to write to " + std::string(kPath) + ": " + c.reason);
    EXPECT_EQ(files.Get(kPath), before);
  }
}

TEST(GearSetsFile, ARefusedWriteSaysWhereAndWhy) {
  MemoryFileSystem files;
  files.Put(kPath, kEdited);
  files.RefuseWrites(kPath);
  GearSetsFile file = GearSetsFile::Load(kPath, files);
  file.Remove(0);
  EXPECT_EQ(file.Save(files).message,
            "Unable to write to " + std::string(kPath) + ": Permission denied");
  EXPECT_EQ(*files.Get(kPath), kEdited);
}

TEST(GearSetFiles, AnExportedFileImportsAsTheSetsItHolds) {
  testing::TempFolder folder;
  const std::vector<OwnGearSet> sets = {Set("ZF 5", "Rally", {"3.650", "1.970"}),
                                        Set("Ten", "", Strings(10, "1.000"))};
  ASSERT_TRUE(ExportGearSets(folder / "club.ini", sets).Ok());
  EXPECT_EQ(testing::ReadWholeFile(folder / "club.ini"), GearSetsFileText(sets));
  const ImportedGearSets imported = ReadGearSetFile(folder / "club.ini");
  EXPECT_EQ(imported.message, "");
  EXPECT_EQ(imported.sets, sets);
  EXPECT_TRUE(imported.problems.empty());
}

TEST(GearSetFiles, AFileWithoutASetIsRefusedWithItsReason) {
  testing::TempFolder folder;
  testing::WriteWholeFile(folder / "setup.ini", "[Defaults]\r\nFinal=3.650\r\n");
  testing::WriteWholeFile(folder / "bad.ini", "[GearSet1]\r\nName=X\r\nGear1=fast\r\n");
  testing::WriteWholeFile(folder / "binary.ini", "[GearSet1]\0\1"s);
  const struct Case {
    std::string file;
    std::string reason;
    Strings problems;
  } cases[] = {
      {"setup.ini",
       "it holds no gear sets",
       {"[Defaults]: A gear set's name needs a letter or a digit."}},
      {"bad.ini", "it holds no gear sets", {"[GearSet1]: Gear 1, 'fast', is no ratio."}},
      {"binary.ini", "it is not a text file", {}},
      {"missing.ini", "No such file or directory", {}},
      {"", "it is a folder, not a file", {}},
  };
  for (const Case& c : cases) {
    const std::string path = c.file.empty() ? folder.Path() : folder / c.file;
    const ImportedGearSets imported = ReadGearSetFile(path);
    EXPECT_EQ(imported.message, "Unable to open " + path + ": " + c.reason);
    EXPECT_TRUE(imported.sets.empty()) << c.file;
    EXPECT_EQ(imported.problems, c.problems) << c.file;
  }
  const std::string denied = folder / "sub/club.ini";
  testing::WriteWholeFile(folder / "sub", "a file where a folder should be");
  EXPECT_EQ(ExportGearSets(denied, {Set("X", "", {"1.000"})}).message,
            "Unable to write to " + denied + ": Not a directory");
}

}  // namespace
}  // namespace ratiokit
