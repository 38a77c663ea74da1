#!/usr/bin/env bash
# Whole-process timings of the Windows program under Wine (a benchmark, not a
# test): start-up to window shown against a bare Win32 window, and start
# pressed to Steam's stand-in running. Usage: scripts/timing.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
runs=${1:-15}

bash scripts/install-deps.sh </dev/null >/dev/null
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target qorvix_timing >/dev/null
start_xvfb
trap 'timeout 60 wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
bash scripts/wine-prefix.sh build/mingw/wpfx-timing >/dev/null
export WINEPREFIX=$PWD/build/mingw/wpfx-timing
warm_wineserver
ls -l build/mingw/qorvix.exe build/mingw/bench/bare_window.exe
timeout 900 wine build/mingw/bench/qorvix_timing.exe "$runs" </dev/null
