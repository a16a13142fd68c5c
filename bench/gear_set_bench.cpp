#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "calc/main_form_logic.h"
#include "catalogue/apply_gear_set.h"
#include "catalogue/gear_set.h"
#include "settings/start_up.h"

namespace ratiokit {
namespace {

// One catalogue pick per iteration, going through every entry in menu order, on a form
// started with the -test1 inputs so each gear handler has a final drive to multiply.
void BM_ApplyGearSet(benchmark::State& state) {
  const std::vector<GearSet>& catalogue = GearSetCatalogue();
  NullFormView view;
  MainFormLogic form(view);
  FormCreate(form, {"-test1"}, "");
  for (const GearSet& entry : catalogue) {
    ApplyGearSet(form, entry);
    if (form.GearSetName() != entry.name || form.GearEdit(1).Text() != entry.ratios[0]) {
      state.SkipWithError("a pick did not set its gear set");
      break;
    }
  }
  std::size_t next = 0;
  for (auto _ : state) {
    ApplyGearSet(form, catalogue[next]);
    benchmark::DoNotOptimize(form.OverallRatios());
    if (++next == catalogue.size()) next = 0;
  }
  state.counters["entries"] = static_cast<double>(catalogue.size());
}
BENCHMARK(BM_ApplyGearSet);

}  // namespace
}  // namespace ratiokit
