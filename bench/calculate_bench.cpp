#include <benchmark/benchmark.h>

#include "calc/main_form_logic.h"

namespace ratiokit {
namespace {

void Enter(NumericField& field, const char* text) {
  field.UserEdit(text);
  field.Leave();
}

void TypeTest1(MainFormLogic& form) {
  Enter(form.FinalEdit, "3.650");
  Enter(form.RevEdit, "6500");
  Enter(form.TSWidthEdit, "175");
  Enter(form.TSAspectEdit, "65");
  Enter(form.TSDiamEdit, "14");
  const char* gears[] = {"3.462", "1.950", "1.393", "1.061", "0.878"};
  for (int n = 1; n <= 5; ++n) Enter(form.GearEdit(n), gears[n - 1]);
}

void BM_CalculateTest1(benchmark::State& state) {
  NullFormView view;
  MainFormLogic form(view);
  TypeTest1(form);
  for (auto _ : state) {
    form.CalcBtnClick();
    benchmark::DoNotOptimize(form.ResultLineCount);
  }
}
BENCHMARK(BM_CalculateTest1);

// The longest ladder the check lets through: 1000 rows of road speeds.
void BM_CalculateLongestLadder(benchmark::State& state) {
  NullFormView view;
  MainFormLogic form(view);
  TypeTest1(form);
  // The top gear turns about 29.16 RPM per km/h: this limit ends the ladder at its 1000th speed.
  Enter(form.RevEdit, "291400");
  form.CalcBtnClick();
  if (form.ResultLineCount < 1000) state.SkipWithError("the ladder is shorter than intended");
  for (auto _ : state) {
    form.CalcBtnClick();
    benchmark::DoNotOptimize(form.ResultLineCount);
  }
  state.counters["lines"] = form.ResultLineCount;
}
BENCHMARK(BM_CalculateLongestLadder);

}  // namespace
}  // namespace ratiokit
