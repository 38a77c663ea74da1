#!/usr/bin/env bash
# The Windows and end-to-end tests under Wine, once, while `stress-ng --cpu 2`
# keeps both cores busy: the check that no case races a loaded machine. Needs a
# built build/mingw (scripts/test.sh or `cmake --build --preset mingw`). No case
# is retried here. Prints the counts and every case that did not pass.
#   bash scripts/wine-tests-under-load.sh [CTEST_ARGS...]
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
results=$(mktemp -d "${TMPDIR:-/tmp}/qorvix-load.XXXXXX")
start_xvfb || exit 1
bash scripts/wine-prefix.sh build/mingw/wpfx || exit 1
export WINEPREFIX=$PWD/build/mingw/wpfx
warm_wineserver
stress-ng --cpu 2 --timeout 3600 >/dev/null 2>&1 &
load=$!
trap 'kill $load 2>/dev/null; timeout 60 wineserver -k 2>/dev/null; stop_xvfb; rm -rf "$results"' EXIT
started=$SECONDS
ctest --preset mingw -j1 --output-junit "$results/junit.xml" "$@" </dev/null
rc=$?
echo "ctest exit code $rc after $((SECONDS - started)) s under stress-ng --cpu 2"
python3 scripts/ctest-results.py "$results/junit.xml" >"$results/cases.txt" || exit 1
cut -f1 "$results/cases.txt" | sort | uniq -c
grep -v '^passed' "$results/cases.txt"
exit "$rc"
