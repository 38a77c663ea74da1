#!/usr/bin/env bash
# The test command: installs what is missing, checks the source format, builds
# every preset that builds on Linux (native, mingw, bench), runs the native
# tests, the Windows and end-to-end tests under Wine in a headless X server, the
# fuzzers, the checks of the release's manifests and of the release exe. Exits non-zero on any failure; the last line is
# "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

passed=0
failed=0
failures=()
started=$SECONDS

note() { printf '\n==== %s\n' "$*"; }
check() {  # check NAME COMMAND...: one pass or one failure
  local name=$1; shift
  note "$name"
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); failures+=("$name"); fi
}

# run_ctest NAME ARGS...: adds ctest's own counts; a run that fails without
# reporting counts (a broken discovery, say) is one more failure.
run_ctest() {
  local name=$1; shift
  note "$name"
  local log rc line bad=0 total=0
  log=$(mktemp)
  ctest "$@" </dev/null 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)
  if [ -n "$line" ]; then
    bad=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.*failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    [ "$bad" -eq 0 ] || failures+=("$name ($bad)")
  fi
  if [ "$rc" -ne 0 ] && { [ -z "$line" ] || [ "$bad" -eq 0 ]; }; then
    failed=$((failed + 1)); failures+=("$name (ctest exit code $rc)")
  fi
  rm -f "$log"
}

finish() {
  local rc=$?
  if [ -n "${WINEPREFIX:-}" ]; then timeout 60 wineserver -k 2>/dev/null || true; fi
  stop_xvfb
  note "summary ($(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s)"
  local f
  for f in "${failures[@]}"; do echo "FAILED: $f"; done
  echo "$passed passed, $failed failed"
  if [ "$failed" -ne 0 ] || [ "$rc" -ne 0 ]; then exit 1; fi
  exit 0
}
trap finish EXIT

note "dependencies"
if ! bash scripts/install-deps.sh </dev/null; then
  failed=$((failed + 1)); failures+=("install-deps")
  exit 1
fi

check "source format" bash scripts/check-format.sh
check "includes go down the layers" bash scripts/check-layers.sh
# Debian's python3: scripts/install-deps.sh installs PyYAML and jsonschema for it.
check "winget and Scoop manifests" /usr/bin/python3 tests/release/manifests_test.py

# Builds keep going past a failing target so that everything else still runs.
build() { cmake --preset "$1" </dev/null && cmake --build --preset "$1" -- -k </dev/null; }
check "build native" build native
check "build mingw" build mingw
check "build bench" build bench

start_xvfb || { failed=$((failed + 1)); failures+=("Xvfb"); exit 1; }
echo "Xvfb on $DISPLAY"

check "wine prefix" bash scripts/wine-prefix.sh build/mingw/wpfx
export WINEPREFIX=$PWD/build/mingw/wpfx
warm_wineserver

run_ctest "native tests" --preset native -j2
# One prefix and one registry for all Windows tests: one at a time. On a
# loaded machine Wine now and then fails to start a test program at all (it
# ends within 0.02 s without a line of output); such a test gets one more run,
# and a test that fails for a reason of its own fails both.
run_ctest "windows and end-to-end tests (Wine)" --preset mingw -j1 --repeat until-pass:2

if [ -f scripts/run-fuzzers.sh ]; then
  check "fuzzers" bash scripts/run-fuzzers.sh build/native 60
fi
check "release exe" bash scripts/check-exe.sh build/mingw/qorvix.exe
check "reproducible release and workflow files" bash scripts/check-release.sh build/mingw/qorvix.exe
