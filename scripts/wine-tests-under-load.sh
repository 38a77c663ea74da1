#!/usr/bin/env bash
# The test command's suites once more while `stress-ng --cpu 2` keeps both
# cores busy: the check that no case races a loaded machine. Runs them as the
# test command does (the native tests two at a time, the Linux program's tests,
# the Windows and end-to-end tests under Wine on the same workers), each
# reproducible-release check and the fuzzers beside the suite they run beside
# there. Needs
# the builds of scripts/test.sh (build/native, build/linux, build/mingw). No
# case is retried here. Prints each suite's counts and every case that did not
# pass; exits non-zero when one did not.
#   bash scripts/wine-tests-under-load.sh
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_wine.sh || exit 1
results=$(mktemp -d "${TMPDIR:-/tmp}/qorvix-load.XXXXXX")
load=""
beside=""
release_linux=""
cleanup() {
  [ -n "$load" ] && kill "$load" 2>/dev/null
  [ -n "$beside" ] && kill "$beside" 2>/dev/null
  [ -n "$release_linux" ] && kill "$release_linux" 2>/dev/null
  stop_wine_workers
  stop_xvfb
  rm -rf "$results"
}
trap cleanup EXIT
start_xvfb || exit 1
make_wine_prefixes || exit 1
start_wine_workers "$results/wine-workers.json" || exit 1
stress-ng --cpu 2 --timeout 3600 >/dev/null 2>&1 &
load=$!

status=0
# suite NAME CTEST_ARGS...: one ctest run, its cases counted as the test
# command counts them.
suite() {
  local name=$1 begun=$SECONDS
  shift
  mkdir -p "$results/$name"
  QORVIX_CASE_RESULTS=$results/$name ctest "$@" --output-junit "$results/$name.xml" </dev/null >"$results/$name.log" 2>&1
  local rc=$?
  echo "== $name: ctest exit code $rc after $((SECONDS - begun)) s under stress-ng --cpu 2"
  if ! python3 scripts/ctest-results.py --cases "$results/$name" "$results/$name.xml" >"$results/$name.txt"; then
    tail -n 30 "$results/$name.log"
    status=1
    return
  fi
  cut -f1 "$results/$name.txt" | sort | uniq -c
  if grep -v -e '^passed' -e '^skipped' "$results/$name.txt"; then
    grep -v '^passed' "$results/$name.txt"
    status=1
  fi
  [ "$rc" -eq 0 ] || status=1
}

# beside NAME COMMAND...: a release check in the background, as the test
# command runs it beside a suite; wait_beside waits for it.
beside() {
  "${@:2}" >"$results/$1.log" 2>&1 &
  beside=$!
}
wait_beside() {
  wait "$beside" || { tail -n 30 "$results/$1.log"; echo "== $1, run beside the suite, failed"; status=1; }
  beside=""
}

suite native --preset native -j2
beside release bash scripts/check-release.sh build/mingw/qorvix.exe
suite linux --preset linux
wait_beside release
bash scripts/check-release-linux.sh build/linux/qorvix >"$results/release-linux.log" 2>&1 &
release_linux=$!
beside fuzzers nice -n 19 bash scripts/run-fuzzers.sh build/native 60 2
suite wine --preset mingw -j"${#WINE_WORKERS[@]}" --resource-spec-file "$results/wine-workers.json"
wait_beside fuzzers
beside=$release_linux
wait_beside release-linux
exit "$status"
