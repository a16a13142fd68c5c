/*
 * Times chart making in two separate stages, building the scene from a calculated form and writing
 * a finished scene as SVG text. Both benchmarks start from the same six-gear form, whose report is
 * calculated before timing starts, and give the size of their output as a counter.
 */
#include <benchmark/benchmark.h>

#include "calc/main_form_logic.h"
#include "chart/gear_chart.h"
#include "chart/svg_writer.h"
#include "settings/start_up.h"

namespace ratiokit {
namespace {

// -test1 with a 6th gear and a peak-power figure: every line, drop and label the chart has.
class SixGears {
 public:
  SixGears() {
    FormCreate(form, {"-test1"}, "");
    form.EnterField(FieldId::GearEdit6, "0.750");
    form.EnterField(FieldId::MaxEdit, "5500");
    form.CalcBtnClick();
  }
  // Declared before the form, which keeps a reference to it: the view is built first and destroyed
  // last.
  NullFormView view;
  MainFormLogic form{view};
};

void BM_GearChartScene(benchmark::State& state) {
  SixGears six;
  if (BuildGearChart(six.form, 720, 450).inUse.size() != 6)
    state.SkipWithError("the chart does not show six gears");
  for (auto _ : state) {
    GearChart chart = BuildGearChart(six.form, 720, 450);
    benchmark::DoNotOptimize(chart.scene.shapes.data());
  }
  state.counters["shapes"] =
      static_cast<double>(BuildGearChart(six.form, 720, 450).scene.shapes.size());
}
BENCHMARK(BM_GearChartScene);

void BM_GearChartSvg(benchmark::State& state) {
  SixGears six;
  // Built outside the loop, so the timing covers only the SVG writing.
  const GearChart chart = BuildGearChart(six.form, 800, 500);
  for (auto _ : state) {
    std::string svg = SceneToSvg(chart.scene);
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(SceneToSvg(chart.scene).size());
}
BENCHMARK(BM_GearChartSvg);

}  // namespace
}  // namespace ratiokit
