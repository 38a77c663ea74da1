#!/usr/bin/env bash
# Whole-process timings of the Windows program under Wine (a benchmark, not a
# test): start-up to the window visible and idle for the floor (a program that
# shows the same window and nothing more), a bare Win32 window and qorvix.exe,
# interleaved, with their ratio to the floor and their peak working sets; and
# start pressed to Steam's stand-in running.
# Usage: scripts/timing.sh [--marks] [runs]
#   --marks  uses the mingw-marks preset (build/mingw-marks) whose qorvix.exe records
#            the time of each start-up step, and prints their medians too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_wine.sh
preset=mingw
if [ "${1:-}" = "--marks" ]; then
  preset=mingw-marks
  shift
fi
build=build/$preset
runs=${1:-15}

bash scripts/install-deps.sh </dev/null >/dev/null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target qorvix_timing >/dev/null
start_xvfb
trap 'timeout 60 wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
bash scripts/wine-prefix.sh "$build/wpfx-timing" >/dev/null
export WINEPREFIX=$PWD/$build/wpfx-timing
warm_wineserver
ls -l "$build/qorvix.exe" "$build/bench/floor_window.exe" "$build/bench/bare_window.exe"
timeout 1800 wine "$build/bench/qorvix_timing.exe" "$runs" </dev/null
