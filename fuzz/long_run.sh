#!/bin/sh
# A long fuzzing session: builds the targets and runs all four side by side, each with its
# own libFuzzer jobs (-jobs/-workers), until each has run SECONDS or made RUNS executions in
# all; then prints every target's total executions.
# New inputs collect in fuzz/out/TARGET/new, a failing input is kept as
# fuzz/out/TARGET/crash-* (or timeout-*, leak-*, oom-*), and each job's log is
# fuzz/out/TARGET/logs/fuzz-N.log.
#
# Usage: fuzz/long_run.sh [-t SECONDS] [-n RUNS] [-w WORKERS] [-T TARGETS] [libFuzzer options...]
#   -t SECONDS  stop each job after this long (default: an hour, unless -n is given)
#   -n RUNS     stop each target after about this many executions, shared by its jobs
#   -w WORKERS  jobs per target as numeric_field,settings_file,report_command,safe_write
#               (default 1,1,1,1);
#               the slower targets get the most, e.g. -w 1,3,2,2 for eight cores
#   -T TARGETS  only these targets, e.g. -T settings_file,report_command (-w then counts
#               in that order)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds= runs= workers=1,1,1,1 only=
while [ $# -gt 0 ]; do
  case $1 in
    -t) seconds=$2; shift 2 ;;
    -n) runs=$2; shift 2 ;;
    -w) workers=$2; shift 2 ;;
    -T) only=$(echo "$2" | tr , ' '); shift 2 ;;
    *) break ;;
  esac
done
[ -z "$seconds" ] && [ -z "$runs" ] && seconds=3600
targets="numeric_field settings_file report_command safe_write"
[ -n "$only" ] && targets=$only

build=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build"

worker_count() {  # the target's share of -w
  i=1
  for t in $targets; do
    [ "$t" = "$1" ] && { echo "$workers" | cut -d, -f$i; return; }
    i=$((i + 1))
  done
}

start=$(date +%s)
pids=
for t in $targets; do
  n=$(worker_count "$t")
  out="$root/fuzz/out/$t"
  rm -rf "$out/logs"
  mkdir -p "$out/new" "$out/logs"
  limits="-print_final_stats=1 -timeout=10"
  [ -n "$seconds" ] && limits="$limits -max_total_time=$seconds"
  [ -n "$runs" ] && limits="$limits -runs=$(((runs + n - 1) / n))"
  dict=
  [ -f "fuzz/$t.dict" ] && dict="-dict=$root/fuzz/$t.dict"
  # libFuzzer writes each job's log into the folder it runs in.
  (
    cd "$out/logs"
    code=0
    "$root/$build/fuzz_$t" -jobs="$n" -workers="$n" $limits $dict -artifact_prefix="$out/" \
      "$@" "$out/new" "$root/fuzz/corpus/$t" >/dev/null 2>&1 || code=$?
    echo $(($(date +%s) - start)) >seconds
    exit $code
  ) &
  pids="$pids $!"
done
echo "Fuzzing $targets (workers $workers); logs in fuzz/out/*/logs"
status=0
for pid in $pids; do wait "$pid" || status=1; done

for t in $targets; do
  out="fuzz/out/$t"
  executions=$(cat "$out"/logs/fuzz-*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ n += $1 } END { print n + 0 }')
  failing=$(find "$out" -maxdepth 1 -type f | wc -l)
  reports=$(cat "$out"/logs/fuzz-*.log | grep -c -e '^==[0-9]*==ERROR' -e 'runtime error:' \
    -e 'rule broken' -e 'contract broken' -e '^==[0-9]*== ERROR: libFuzzer' || true)
  elapsed=$(cat "$out/logs/seconds")
  echo "$t: $executions executions in $elapsed s on $(worker_count "$t") workers" \
    "($((executions / (elapsed > 0 ? elapsed : 1))) a second), $failing failing inputs," \
    "$reports sanitizer or rule reports; $(ls "$out/new" | wc -l) inputs in $out/new"
  [ "$failing" -eq 0 ] && [ "$reports" -eq 0 ] || status=1
done
exit $status
