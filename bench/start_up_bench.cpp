#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "calc/main_form_logic.h"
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

}  // namespace
}  // namespace ratiokit
