#!/bin/sh
# Runs one fuzz target over its committed corpus. What the run finds goes to WORK
# (new inputs in WORK/new, a crashing input as WORK/crash-*), never into the corpus.
# Usage: run_target.sh [--fresh] TARGET CORPUS WORK SECONDS [libFuzzer options...]
set -eu
fresh=false
if [ "${1:-}" = --fresh ]; then fresh=true; shift; fi
target=$1 corpus=$2 work=$3 seconds=$4
shift 4
if $fresh; then rm -rf "$work"; fi
mkdir -p "$work/new"
# libFuzzer adds what it finds to the first folder and only reads the others.
exec "$target" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$work/" "$@" \
  "$work/new" "$corpus"
