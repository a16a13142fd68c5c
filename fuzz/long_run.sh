#!/bin/sh
# A long fuzzing session: builds the targets and runs all three side by side for
# SECONDS each (an hour unless given); further arguments go to libFuzzer.
# New inputs collect in fuzz/out/TARGET/new and a crashing input is kept as
# fuzz/out/TARGET/crash-* (or timeout-*, leak-*); each target's log is fuzz/out/TARGET.log.
# Usage: fuzz/long_run.sh [SECONDS [libFuzzer options...]]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-3600}
[ $# -gt 0 ] && shift
build=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build"
mkdir -p fuzz/out
pids=
for t in numeric_field settings_file report_command; do
  dict=
  [ -f "fuzz/$t.dict" ] && dict="-dict=fuzz/$t.dict"
  fuzz/run_target.sh "$build/fuzz_$t" "fuzz/corpus/$t" "fuzz/out/$t" "$seconds" $dict "$@" \
    >"fuzz/out/$t.log" 2>&1 &
  pids="$pids $!"
done
echo "Fuzzing for $seconds s; logs in fuzz/out/*.log"
status=0
for pid in $pids; do wait "$pid" || status=1; done
for t in numeric_field settings_file report_command; do
  found=$(find "fuzz/out/$t" -maxdepth 1 -type f | wc -l)
  echo "$t: $(ls "fuzz/out/$t/new" | wc -l) inputs in fuzz/out/$t/new, $found failing"
done
exit $status
