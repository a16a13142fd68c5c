#include "settings/setup_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/apply_gear_set.h"
#include "catalogue/gear_set.h"
#include "export/report_writer.h"
#include "settings/start_up.h"
#include "testsupport/form_driver.h"
#include "testsupport/form_state.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

using namespace std::string_literals;
using testing::FormState;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

// A form as the window starts it with no settings file, then driven by `session`.
struct Session {
  const char* name;
  std::function<void(MainFormLogic&)> drive;
};

void Started(MainFormLogic& form) { FormCreate(form, {}, ""); }

std::vector<Session> Sessions() {
  return {
      {"-test1 typed", [](MainFormLogic& form) { testing::TypeTest1(form); }},
      {"-test1 in imperial units",
       [](MainFormLogic& form) {
         testing::TypeTest1(form);
         form.PickUnitItem(kImperialItem);
       }},
      {"a catalogue gear set, peak power, a diameter in inches",
       [](MainFormLogic& form) {
         form.PickUnitItem(kImperialItem);
         form.EnterField(FieldId::FinalEdit, "4.1");
         form.EnterField(FieldId::RevEdit, "7200");
         form.EnterField(FieldId::MaxEdit, "6100");
         form.EnterField(FieldId::TDiamEdit, "24.8");
         ApplyGearSet(form, *FindGearSet("mMenuW58Click"));
       }},
      {"six gears, a diameter in millimetres",
       [](MainFormLogic& form) {
         form.EnterField(FieldId::FinalEdit, "3.910");
         form.EnterField(FieldId::RevEdit, "9000");
         form.EnterField(FieldId::TDiamEdit, "610");
         const char* gears[] = {"2.92", "2.05", "1.6", "1.31", "1.13", "1"};
         for (int n = 1; n <= 6; ++n) form.EnterField(GearEditId(n), gears[n - 1]);
       }},
      {"nothing entered", [](MainFormLogic&) {}},
  };
}

// A form in use: other inputs, a report on screen.
void InUse(MainFormLogic& form) {
  FormCreate(form, {"-test2"}, "");
  form.EnterField(FieldId::TCircEdit, "1900");
  form.CalcBtnClick();
  ASSERT_GT(form.ResultLineCount(), 0);
}

TEST(SetupFile, SavedThenOpenedGivesTheSameFieldsAndReport) {
  for (const Session& session : Sessions()) {
    SCOPED_TRACE(session.name);
    TempFolder folder;
    const std::string path = folder / "track.ini";
    NullFormView view;
    MainFormLogic saved(view);
    Started(saved);
    session.drive(saved);
    ASSERT_TRUE(SaveSetup(saved, path, "Track day").Ok());
    saved.NameCaption("track.ini");

    MainFormLogic opened(view);
    InUse(opened);
    const SetupResult result = OpenSetup(opened, path);
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_TRUE(opened.ResultLines().empty());
    EXPECT_EQ(opened.Caption(), "RatioKit  v2.0.0.1 - track.ini");
    EXPECT_EQ(opened.CalcBtnActive(), !saved.GearEdit(1).Empty());
    // Saved again under its name, it is the same file.
    EXPECT_EQ(SetupFileText(opened, result.name), ReadWholeFile(path));

    saved.CalcBtnClick();
    opened.CalcBtnClick();
    // Save stays available in the form that had a report; the rest is alike.
    const auto withoutSave = [](std::string state) { return state.erase(state.find("save "), 7); };
    EXPECT_EQ(withoutSave(FormState(opened)), withoutSave(FormState(saved)));
    EXPECT_EQ(ReportFileBytes(opened), ReportFileBytes(saved));
  }
}

TEST(SetupFile, IsWhatACloseWritesPlusTheSetupSection) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  ApplyGearSet(form, *FindGearSet("mMenuW58Click"));
  EXPECT_EQ(SetupFileText(form, "Track\r\nday"),
            "[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.650\r\nRevMax=6500\r\nMaxPower=\r\n"
            "TyreSize=175/65x14\r\nGear1=3.285\r\nGear2=1.894\r\nGear3=1.275\r\nGear4=1.000\r\n"
            "Gear5=0.783\r\nGear6=\r\n\r\n[Setup]\r\nName=Track  day\r\n"
            "GearSet=Toyota W58 Standard\r\n");

  // The close's own writes, once to a file and once in memory, agree byte for byte.
  TempFolder folder;
  FormClose(form, folder / "RatioKit.ini");
  EXPECT_EQ(ReadWholeFile(folder / "RatioKit.ini"), ClosedSettingsText(form));
}

TEST(SetupFile, ARatioKitIniWrittenByACloseOpensAsASetup) {
  TempFolder folder;
  const std::string ini = folder / "RatioKit.ini";
  NullFormView view;
  MainFormLogic closed(view);
  FormCreate(closed, {"-test1"}, ini);
  closed.PickUnitItem(kImperialItem);
  closed.EnterField(FieldId::MaxEdit, "5500");
  FormClose(closed, ini);

  MainFormLogic opened(view);
  InUse(opened);
  ASSERT_TRUE(OpenSetup(opened, ini).Ok());
  // No Setup section: the set was entered by hand, and the file's name names it.
  EXPECT_EQ(opened.GearSetName(), "Manually entered values");
  EXPECT_EQ(opened.Caption(), "RatioKit  v2.0.0.1 - RatioKit.ini");
  EXPECT_EQ(SetupName(ReadSetupFile(ini).Value()), "RatioKit");

  closed.NameCaption("RatioKit.ini");
  closed.CalcBtnClick();
  opened.CalcBtnClick();
  EXPECT_EQ(FormState(opened), FormState(closed));
}

TEST(SetupFile, NameIsTheStoredLabelOrTheFilesBaseName) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"[Defaults]\r\n[Setup]\r\nName=Track day\r\n", "Track day"},
      {"[Defaults]\r\n[Setup]\r\nName=\r\n", "hill climb"},
      {"[Defaults]\r\n", "hill climb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SetupName({"/some/where/hill climb.ini", c.text}), c.name);
  }
}

struct HostileCase {
  const char* name;
  // Makes the file at the path and returns the reason the open must give.
  std::function<std::string(const std::string& path)> make;
  bool asOtherUser = false;
};

std::string ValidSetup() {
  return "[Main]\r\nMetric=0\r\n[Defaults]\r\nFinal=4.000\r\nGear1=3\r\n";
}

std::vector<HostileCase> HostileCases() {
  return {
      {"missing", [](const std::string&) { return "No such file or directory"s; }},
      {"a dangling link",
       [](const std::string& path) {
         std::filesystem::create_symlink(path + ".gone", path);
         return "No such file or directory"s;
       }},
      {"its folder is a file",
       [](const std::string& path) {
         WriteWholeFile(path + ".parent", ValidSetup());
         return "Not a directory"s;
       }},
      {"unreadable",
       [](const std::string& path) {
         WriteWholeFile(path, ValidSetup());
         chmod(path.c_str(), 0);
         return "Permission denied"s;
       },
       true},
      {"a folder",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         return "it is a folder, not a file"s;
       }},
      {"a named pipe nobody writes",
       [](const std::string& path) {
         mkfifo(path.c_str(), 0644);
         return "it is not a regular file"s;
       }},
      {"a device without end",
       [](const std::string& path) {
         std::filesystem::create_symlink("/dev/zero", path);
         return "it is not a regular file"s;
       }},
      {"binary",
       [](const std::string& path) {
         WriteWholeFile(path,
                        "\x7f"
                        "ELF\x02\x01\x01\0\0\0[Defaults]\nFinal=1\n"s);
         return "it is not a text file"s;
       }},
      {"a setup with one NUL byte",
       [](const std::string& path) {
         WriteWholeFile(path, ValidSetup() + "Gear2=1\0.5\r\n"s);
         return "it is not a text file"s;
       }},
      {"UTF-16 with an odd number of bytes",
       [](const std::string& path) {
         WriteWholeFile(path, "\xff\xfe[\0D\0]"s);
         return "it is not a text file"s;
       }},
      {"larger than 1 MB",
       [](const std::string& path) {
         WriteWholeFile(path, ValidSetup() + std::string(kMaxSetupBytes, ';'));
         return "it is larger than 1 MB"s;
       }},
      {"empty",
       [](const std::string& path) {
         WriteWholeFile(path, "");
         return "it has no [Defaults] section, so it is no RatioKit setup"s;
       }},
      {"no Defaults section",
       [](const std::string& path) {
         WriteWholeFile(path, "[Main]\r\nMetric=0\r\n[Setup]\r\nName=x\r\nFinal=3.650\r\n");
         return "it has no [Defaults] section, so it is no RatioKit setup"s;
       }},
      {"a value whose handler faults",
       [](const std::string& path) {
         WriteWholeFile(path, "[Main]\r\nMetric=0\r\n[Defaults]\r\nFinal=" + std::string(400, '9') +
                                  "\r\nTyreDiam=22.50\r\nGear1=3.462\r\nGear2=1.950\r\n");
         return "Floating point overflow"s;
       }},
  };
}

// The message of the refused open, or what went wrong.
std::string RefusedOpen(const std::string& path) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  form.CalcBtnClick();
  const std::string before = FormState(form);
  const SetupResult result = OpenSetup(form, path);
  if (result.Ok()) return "(opened)";
  if (FormState(form) != before) return "(the form changed) " + result.message;
  return result.message;
}

TEST(SetupFile, ThatIsNoSetupIsRefusedWholeWithFileAndReason) {
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string path = folder / "bad.ini";
    const std::string reason = c.make(path);
    if (std::string(c.name) == "its folder is a file") path = path + ".parent/bad.ini";
    std::string message;
    if (c.asOtherUser && geteuid() == 0) {
      // Root reads every file: ask as a user who may not.
      const auto child = testing::RunAsNobody([&](std::string& out) {
        out = RefusedOpen(path);
        return 0;
      });
      ASSERT_EQ(child.status, 0);
      message = child.message;
    } else {
      message = RefusedOpen(path);
    }
    EXPECT_EQ(message, "Unable to open " + path + ": " + reason);
  }
}

// The bytes of an 8-bit text in UTF-16, low byte first or high byte first, after its mark.
std::string Utf16(const std::string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xff\xfe" : "\xfe\xff";
  for (const char c : text) {
    bytes += littleEndian ? c : '\0';
    bytes += littleEndian ? '\0' : c;
  }
  return bytes;
}

TEST(SetupFile, OpensInEveryEncodingStartUpReads) {
  const std::string text = ValidSetup() + "[Setup]\r\nName=Hill\r\nGearSet=Hewland FT200\r\n";
  TempFolder folder;
  WriteWholeFile(folder / "plain.ini", text);
  NullFormView view;
  MainFormLogic plain(view);
  ASSERT_TRUE(OpenSetup(plain, folder / "plain.ini").Ok());
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8 with its mark", "\xef\xbb\xbf" + text},
      {"UTF-16, low byte first", Utf16(text, true)},
      {"UTF-16, high byte first", Utf16(text, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(folder / "plain.ini", c.bytes);
    MainFormLogic opened(view);
    const SetupResult result = OpenSetup(opened, folder / "plain.ini");
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(result.name, "Hill");
    EXPECT_EQ(FormState(opened), FormState(plain));
    EXPECT_EQ(opened.GearSetName(), "Hewland FT200");
  }
}

TEST(SetupFile, OfExactly1MbOpens) {
  TempFolder folder;
  const std::string path = folder / "large.ini";
  std::string text = ValidSetup();
  text += std::string(kMaxSetupBytes - text.size(), ';');
  WriteWholeFile(path, text);
  NullFormView view;
  MainFormLogic form(view);
  InUse(form);
  ASSERT_TRUE(OpenSetup(form, path).Ok());
  EXPECT_EQ(form.FinalEdit().Text(), "4.000");
  EXPECT_FALSE(form.MetricUnits());
}

TEST(SetupFile, FromBytesIsCheckedAndOpenedAsAFileIs) {
  const std::string text = ValidSetup() + "[Setup]\r\nName=Hill\r\n";
  TempFolder folder;
  WriteWholeFile(folder / "plain.ini", text);
  NullFormView view;
  MainFormLogic plain(view);
  ASSERT_TRUE(OpenSetup(plain, folder / "plain.ini").Ok());
  plain.NameCaption("Shared link");
  // Save stays available in the form that had a report.
  const auto withoutSave = [](std::string state) { return state.erase(state.find("save "), 7); };
  const std::string overflow = "[Defaults]\r\nFinal=" + std::string(400, '9') +
                               "\r\nTyreDiam=22.50\r\nGear1=3.462\r\nGear2=1.950\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string message;  // empty: it opens
  } cases[] = {
      {"a setup", text, ""},
      {"in UTF-16, low byte first", Utf16(text, true), ""},
      {"of exactly 1 MB", text + std::string(kMaxSetupBytes - text.size(), ';'), ""},
      {"larger than 1 MB", text + std::string(kMaxSetupBytes - text.size() + 1, ';'),
       "Unable to open Shared link: it is larger than 1 MB"},
      {"binary", "[Defaults]\r\n" + std::string(64, '\0'),
       "Unable to open Shared link: it is not a text file"},
      {"no Defaults section", "[Main]\r\nMetric=0\r\n",
       "Unable to open Shared link: it has no [Defaults] section, so it is no RatioKit setup"},
      {"a value whose handler faults", overflow,
       "Unable to open Shared link: Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainFormLogic opened(view);
    InUse(opened);
    const std::string before = FormState(opened);
    const SetupResult result =
        OpenSetup(opened, SetupFromBytes("Shared link", c.bytes), "Shared link");
    EXPECT_EQ(result.message, c.message);
    if (c.message.empty()) {
      EXPECT_EQ(result.name, "Hill");
      EXPECT_EQ(withoutSave(FormState(opened)), withoutSave(FormState(plain)));
      EXPECT_EQ(opened.Caption(), "RatioKit  v2.0.0.1 - Shared link");
    } else {
      EXPECT_EQ(FormState(opened), before);
    }
  }
}

TEST(SetupFile, RefusedSaveNamesTheFileAndLeavesNothing) {
  TempFolder folder;
  WriteWholeFile(folder / "file", "");
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  const SetupResult result = SaveSetup(form, folder / "file/track.ini", "track");
  EXPECT_EQ(result.message,
            "Unable to write to " + (folder / "file/track.ini") + ": Not a directory");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"file"});
}

}  // namespace
}  // namespace ratiokit
