#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "calc/main_form_logic.h"
#include "files/ini_file.h"
#include "files/ini_text.h"
#include "settings/settings_path.h"
#include "settings/start_up.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

// A RatioKit.ini in a temporary folder, as the window leaves it at close after a
// session with the -test1 inputs and a peak-power figure.
class TypicalSettingsFile {
 public:
  TypicalSettingsFile() : path_(SettingsFilePath(folder_.Path())) {
    NullFormView view;
    MainFormLogic form(view);
    FormCreate(form, {"-test1"}, "");
    form.EnterField(FieldId::MaxEdit, "5500");
    FormClose(form, path_);
  }
  const std::string& Path() const { return path_; }

 private:
  testing::TempFolder folder_;
  std::string path_;
};

// The form logic's whole start-up: a new form, then FormCreate reading every input and
// the unit choice from the file.
void BM_FormCreateFromSettingsFile(benchmark::State& state) {
  const TypicalSettingsFile file;
  {
    NullFormView view;
    MainFormLogic form(view);
    FormCreate(form, {}, file.Path());
    if (form.GearEdit(5).Text() != "0.878" || form.MaxEdit().Text() != "5500" ||
        !form.CalcBtnActive())
      state.SkipWithError("the settings file was not read back");
  }
  for (auto _ : state) {
    NullFormView view;
    MainFormLogic form(view);
    FormCreate(form, {}, file.Path());
    benchmark::DoNotOptimize(form.OverallRatios());
  }
}
BENCHMARK(BM_FormCreateFromSettingsFile);

// The close over a RatioKit.ini of 100 MB (the inputs, then lines of other programs' keys):
// the whole new text is made in memory and written once, so a close costs one rewrite of
// the file. Bytes processed are the bytes written.
const std::string kOtherLine = "Key=" + std::string(90, 'v') + "\r\n";

void MakeHundredMegabytes(const std::string& path) {
  std::string text = testing::ReadWholeFile(path);
  text.reserve(100u << 20);
  text += "\r\n[Other]\r\n";
  while (text.size() + kOtherLine.size() <= (100u << 20)) text += kOtherLine;
  testing::WriteWholeFile(path, text);
}

void BM_FormCloseOverAHundredMegabytes(benchmark::State& state) {
  const TypicalSettingsFile file;
  MakeHundredMegabytes(file.Path());
  const std::string& line = kOtherLine;
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  for (auto _ : state) FormClose(form, file.Path());
  const auto written = static_cast<std::int64_t>(std::filesystem::file_size(file.Path()));
  if (testing::ReadWholeFile(file.Path()).compare(written - line.size(), line.size(), line) != 0)
    state.SkipWithError("the other keys did not survive the close");
  state.SetBytesProcessed(written * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FormCloseOverAHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: the twelve keys a close writes, each by its own five-operation write, as a
// close once did; each write reads and rewrites the whole file.
void BM_TwelveKeyWritesOverAHundredMegabytes(benchmark::State& state) {
  const TypicalSettingsFile file;
  MakeHundredMegabytes(file.Path());
  IniFile ini(file.Path());
  const char* keys[] = {"Final", "RevMax", "MaxPower", "TyreDiam", "TyreSize", "Gear1",
                        "Gear2", "Gear3",  "Gear4",    "Gear5",    "Gear6"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ini.WriteBool("Main", "Metric", true).Ok());
    for (const char* key : keys)
      benchmark::DoNotOptimize(ini.WriteString("Defaults", key, "1").Ok());
  }
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file.Path()));
  state.SetBytesProcessed(12 * size * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TwelveKeyWritesOverAHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(2);

// A look-up behind 20 MB of other sections with LF line ends only: each section line on the
// way is read to its own end, not to the text's.
void BM_FindValueBehindManySections(benchmark::State& state) {
  std::string text;
  while (text.size() < (20u << 20)) text += "[S]\nK=1\n";
  text += "[Defaults]\nFinal=3.650\n";
  for (auto _ : state) benchmark::DoNotOptimize(FindIniValue(text, "Defaults", "Final"));
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}
BENCHMARK(BM_FindValueBehindManySections)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ratiokit
