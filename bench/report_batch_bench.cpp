// ratiokit-report's batch as a tuning script runs it: 100,000 sessions like the -test1
// one, each with its own final drive and RPM limit, written as JSON Lines to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "cli/fd_output.h"
#include "cli/report_command.h"

namespace ratiokit {
namespace {

constexpr int kLines = 100000;

std::string BatchLines() {
  std::string lines;
  for (int i = 0; i < kLines; ++i) {
    lines += "--test1 --final 3." + std::to_string(500 + i % 300) + " --rev-limit " +
             std::to_string(6000 + i % 1000) + (i % 7 == 0 ? " --peak-power 5500" : "") +
             (i % 5 == 0 ? " --imperial" : "") + "\n";
  }
  return lines;
}

void BM_BatchJsonLines(benchmark::State& state) {
  const std::string lines = BatchLines();
  const int devNull = ::open("/dev/null", O_WRONLY);
  std::size_t records = 0;
  for (auto _ : state) {
    FdOutputBuffer buffer(devNull);
    std::ostream out(&buffer);
    std::ostringstream err;
    std::istringstream in(lines);
    const int status = RunReportCommand({"--batch", "-", "--format", "json"}, out, err, in);
    if (status != kExitReport || !err.str().empty()) {
      state.SkipWithError(("the batch did not run cleanly: " + err.str()).c_str());
      break;
    }
    records += kLines;
  }
  ::close(devNull);
  state.SetItemsProcessed(static_cast<std::int64_t>(records));
  state.counters["sessions/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchJsonLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ratiokit
