#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/main_form_logic.h"
#include "settings/start_up.h"

namespace ratiokit {
namespace {

// The rows of the road-speed ladder in the report now shown: the lines between its
// four heading lines and the blank line that ends it.
int LadderRows(const MainFormLogic& form) {
  const std::vector<std::string>& lines = form.ResultLines();
  const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Km/h ", 0) == 0 || line.rfind(" Mph ", 0) == 0;
  });
  if (lines.end() - heading < 4) return -1;
  const auto end = std::find(heading + 4, lines.end(), std::string());
  return end == lines.end() ? -1 : static_cast<int>(end - (heading + 4));
}

void BM_CalculateTest1(benchmark::State& state) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  form.CalcBtnClick();
  if (LadderRows(form) != 22) state.SkipWithError("-test1 did not give its 22-row ladder");
  for (auto _ : state) {
    form.CalcBtnClick();
    benchmark::DoNotOptimize(form.ResultLineCount());
  }
  state.counters["lines"] = form.ResultLineCount();
}
BENCHMARK(BM_CalculateTest1);

// The longest report the input check lets through. The ladder must already be past
// the limit at its 1000th speed, so 999 rows is the most it can show; six gears and a
// peak-power figure make every table as wide and as long as it gets.
void BM_CalculateLongestLadder(benchmark::State& state) {
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  form.EnterField(GearEditId(6), "0.750");
  form.EnterField(FieldId::MaxEdit, "5500");
  // The 6th gear turns about 24.906 RPM per km/h: 248,814 at 9,990 km/h and 249,063
  // at 10,000 km/h, so this limit keeps 999 speeds and ends the ladder at the 1000th.
  form.EnterField(FieldId::RevEdit, "249000");
  form.CalcBtnClick();
  if (form.GearCount() != 6 || LadderRows(form) != kLadderMaxSpeeds - 1)
    state.SkipWithError("the ladder is not the longest the check allows");
  for (auto _ : state) {
    form.CalcBtnClick();
    benchmark::DoNotOptimize(form.ResultLineCount());
  }
  state.counters["lines"] = form.ResultLineCount();
}
BENCHMARK(BM_CalculateLongestLadder);

}  // namespace
}  // namespace ratiokit
