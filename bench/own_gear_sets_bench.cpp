#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/gear_set_lookup.h"
#include "catalogue/own_gear_set.h"
#include "cli/gear_set_list.h"
#include "settings/gear_sets_file.h"
#include "testsupport/test_files.h"

namespace ratiokit {
namespace {

// A GearSets.ini of `count` sets of two gears each; 16,000 of them come near the 1 MB the
// program reads.
std::string ManySets(std::int64_t count) {
  std::string text;
  for (std::int64_t i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    text += "[GearSet" + n + "]\r\nName=Box " + n + "\r\nGear1=3.100\r\nGear2=1.900\r\n";
  }
  return text;
}

class ManySetsFile {
 public:
  explicit ManySetsFile(std::int64_t count) : path_(folder_ / kGearSetsFileName) {
    testing::WriteWholeFile(path_, ManySets(count));
  }
  const std::string& Path() const { return path_; }

 private:
  testing::TempFolder folder_;
  std::string path_;
};

// What the command does for --gear-set and --list-gear-sets, and the window each time My
// Gear Sets opens: read the file whole.
void BM_ReadManyGearSets(benchmark::State& state) {
  const ManySetsFile file(state.range(0));
  for (auto _ : state) {
    const GearSetsFile read = GearSetsFile::Load(file.Path());
    if (static_cast<std::int64_t>(read.Sets().size()) != state.range(0))
      state.SkipWithError("the sets were not all read");
  }
}
BENCHMARK(BM_ReadManyGearSets)->Arg(16000)->Unit(benchmark::kMillisecond);

// --list-gear-sets: every set with the shortest name that picks it alone.
void BM_ListManyGearSets(benchmark::State& state) {
  const ManySetsFile file(state.range(0));
  const OwnGearSets own(GearSetsFile::Load(file.Path()).Sets());
  for (auto _ : state) benchmark::DoNotOptimize(GearSetList(OutputFormat::Text, own.Rows()));
}
BENCHMARK(BM_ListManyGearSets)->Arg(16000)->Unit(benchmark::kMillisecond);

// --gear-set "Box 5" among them.
void BM_LookUpAmongManyGearSets(benchmark::State& state) {
  const ManySetsFile file(state.range(0));
  const OwnGearSets own(GearSetsFile::Load(file.Path()).Sets());
  for (auto _ : state) {
    const GearSetLookup found = LookUpGearSet("Box 5", own.Rows());
    if (found.outcome != GearSetLookupOutcome::Found) state.SkipWithError("Box 5 was not found");
  }
}
BENCHMARK(BM_LookUpAmongManyGearSets)->Arg(16000)->Unit(benchmark::kMillisecond);

// Add Current as Gear Set...: one set more, then the safe write.
void BM_AddToManyGearSets(benchmark::State& state) {
  const ManySetsFile file(state.range(0));
  for (auto _ : state) {
    GearSetsFile read = GearSetsFile::Load(file.Path());
    read.Put({"One More", "", {"2.000", "1.000"}});
    if (!read.Save().Ok()) state.SkipWithError("the file was not written");
    state.PauseTiming();
    testing::WriteWholeFile(file.Path(), ManySets(state.range(0)));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddToManyGearSets)->Arg(16000)->Unit(benchmark::kMillisecond);

// Import Gear Sets... of as many sets again, each of a new name, and Export of them all.
void BM_ImportManyGearSets(benchmark::State& state) {
  const ManySetsFile file(state.range(0));
  std::vector<OwnGearSet> incoming = GearSetsFile::Load(file.Path()).Sets();
  for (OwnGearSet& set : incoming) set.name += " imported";
  for (auto _ : state) {
    GearSetsFile read = GearSetsFile::Load(file.Path());
    read.PutAll(incoming);
    if (read.Sets().size() != 2 * incoming.size()) state.SkipWithError("a set was not added");
  }
}
BENCHMARK(BM_ImportManyGearSets)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_ExportManyGearSets(benchmark::State& state) {
  const ManySetsFile file(state.range(0));
  const std::vector<OwnGearSet> sets = GearSetsFile::Load(file.Path()).Sets();
  for (auto _ : state) benchmark::DoNotOptimize(GearSetsFileText(sets));
}
BENCHMARK(BM_ExportManyGearSets)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ratiokit
