#!/bin/sh
# Starts the real program, as a user would with -test1, from a scratch folder of its own
# (it keeps its settings beside itself), and checks that it shows its first frame and
# ends cleanly. The start-up probe makes it quit after that frame.
set -eu
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/ratiokit"
status=0
RATIOKIT_EXIT_AFTER_FIRST_FRAME=1 "$folder/ratiokit" -test1 2>"$folder/stderr" || status=$?
cat "$folder/stderr" >&2
if [ "$status" -ne 0 ]; then
  echo "ratiokit -test1 exited with $status" >&2
  exit 1
fi
grep -q '^first frame after ' "$folder/stderr" || { echo "no first frame was shown" >&2; exit 1; }
echo "ratiokit -test1 showed its window and exited 0"
