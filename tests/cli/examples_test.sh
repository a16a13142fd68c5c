#!/usr/bin/env bash
# The examples of README.md (its ```sh blocks) and of the man page (its EXAMPLES), with
# the build's ratiokit-report on the PATH, run as they stand, one command
# after the other in a scratch folder, as a user would paste them: each must exit 0 and
# say nothing on stderr but notes, and the files they write must be what the text says.
# Arguments: README.md, the man page's include file, the build folder.
set -uo pipefail
readme=$1 h2m=$2 build=$3
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The commands of some example text on stdin, one a line, continuation lines joined.
commands() {
  awk '{ if (sub(/\\$/, "")) { held = held $0; next } print held $0; held = "" }'
}

# Runs each command of stdin in folder $1; a failed command is told with its stderr.
run_all() {
  local folder=$1 command err status
  while IFS= read -r command; do
    [ -z "${command// /}" ] && continue
    err=$(cd "$folder" && PATH="$build:$PATH" bash -o pipefail -c "$command" 2>&1 >/dev/null)
    status=$?
    err=$(grep -v '^ratiokit-report: note: ' <<<"$err")
    if [ "$status" -ne 0 ] || [ -n "$err" ]; then
      echo "FAIL (status $status): $command"
      [ -n "$err" ] && printf '  %s\n' "$err"
      failures=$((failures + 1))
    fi
  done
}

expect_in() {  # description, file, text it must hold
  if ! grep -qF -- "$3" "$2" 2>/dev/null; then
    echo "FAIL $1: $2 does not hold '$3'"
    failures=$((failures + 1))
  fi
}

mkdir "$scratch/root" "$scratch/man"
examples=$(awk '/^ *```sh$/ { inside = 1; next } /^ *```$/ { inside = 0 } inside' "$readme" |
  sed 's/^  //' | commands)
[ "$(printf '%s\n' "$examples" | grep -c '^ratiokit-report ')" -ge 15 ] ||
  { echo "FAIL: too few README examples found"; failures=$((failures + 1)); }
run_all "$scratch/root" <<<"$examples"

expect_in "the chart's size" "$scratch/root/chart.svg" 'width="1000" height="600"'
expect_in "the saved report in mph" "$scratch/root/report.txt" "Mph per 1000 RPM"
expect_in "the setup's name" "$scratch/root/track.ini" "Name=Track day"
expect_in "the saved report of the setup" "$scratch/root/track-report.txt" "4.100"
expect_in "the gear sets" "$scratch/root/gear-sets.csv" "maker,path,caption"
expect_in "the car's setup" "$scratch/root/car.ini" "[Engine]"

man_examples=$(sed -n '/^\[EXAMPLES\]/,/^\[/p' "$h2m" | sed -n '/^\.nf$/,/^\.fi$/p' |
  sed '/^\.[a-z]*$/d; s/\\e/\\/g' | commands)
[ "$(printf '%s\n' "$man_examples" | grep -c '^ratiokit-report ')" -ge 8 ] ||
  { echo "FAIL: too few man page examples found"; failures=$((failures + 1)); }
run_all "$scratch/man" <<<"$man_examples"
expect_in "the man page's chart of both" "$scratch/man/both.svg" "Track day"

[ "$failures" -eq 0 ] && echo "examples: all run as written"
exit "$failures"
