#!/usr/bin/env bash
# The test command: installs what is missing, checks the source format, builds
# every preset that builds on Linux (native, mingw, bench, linux), runs the
# native tests, the Linux program's tests, the Windows and end-to-end tests
# under Wine in a headless X server, the fuzzers, the checks of the release's
# manifests, of the release exe and of the Linux tarball.
#
# The summary lists every step (a check, a build, a ctest run) as ok or FAILED,
# then the skipped and retried test cases by name, and ends with the line
# "N passed, N failed, N skipped", which counts test cases only. It exits
# non-zero when a step or a test case failed, and in CI (CI=true) also when a
# test case skipped that tests/expected-skips.txt does not name.
#
# Adding to it: a check or build is one `step "NAME" COMMAND...` line, a ctest
# preset one `run_tests "NAME" [--retry-silent] CTEST_ARGS...` line.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

passed=0
failed=0
skipped=0
steps=()           # "ok      NAME" / "FAILED  NAME"
failed_cases=()    # ctest names
skipped_cases=()   # "NAME<TAB>reason"
unexpected_skips=()
retried_cases=()
step_failures=0
started=$SECONDS
results=$(mktemp -d "${TMPDIR:-/tmp}/qorvix-test.XXXXXX")

note() { printf '\n==== %s\n' "$*"; }
record_step() {  # record_step NAME STATUS(0 = ok)
  if [ "$2" -eq 0 ]; then
    steps+=("ok      $1")
  else
    steps+=("FAILED  $1")
    step_failures=$((step_failures + 1))
  fi
}
# step NAME COMMAND...: one step of the summary, ok when the command succeeds.
step() {
  local name=$1; shift
  note "$name"
  "$@"
  record_step "$name" $?
}

# Tests that may skip on this machine, each with the reason (tests/expected-skips.txt).
expected_skip() {  # expected_skip NAME: true when the list names it
  local name=$1 listed
  while IFS=$'\t' read -r listed _; do
    [ -n "$listed" ] && [ "${listed:0:1}" != "#" ] && [ "$listed" = "$name" ] && return 0
  done <tests/expected-skips.txt
  return 1
}

# Escapes a ctest name for -R: every character that the regular expression
# would read otherwise goes into a bracket of its own.
literal_regex() { sed -E 's/([].[*+?(){}|$\\])/[\1]/g' <<<"$1"; }

# run_tests NAME [--retry-silent] CTEST_ARGS...: one ctest run as a step, its
# test cases counted. A run that finds no tests, or ends without writing its
# results, fails the step. With --retry-silent, a test case whose program
# failed without a line of output (Wine now and then fails to start a program
# on a loaded machine) runs once more and is listed as retried; any other
# failure stays a failure.
run_tests() {
  local name=$1; shift
  local retry=0
  if [ "${1:-}" = --retry-silent ]; then retry=1; shift; fi
  note "$name"
  local junit="$results/$((${#steps[@]} + 1)).xml" list="$results/$((${#steps[@]} + 1)).txt"
  rm -f "$junit"
  ctest "$@" --output-junit "$junit" </dev/null
  local rc=$?
  if ! python3 scripts/ctest-results.py "$junit" >"$list"; then
    echo "run_tests: ctest wrote no results (exit code $rc)"
    record_step "$name" 1
    return
  fi
  if [ "$retry" -eq 1 ] && grep -q '^silent' "$list"; then
    local case_name again="$results/again.xml" pattern=""
    while IFS=$'\t' read -r _ case_name; do
      pattern+="${pattern:+|}$(literal_regex "$case_name")"
      retried_cases+=("$case_name")
    done < <(grep '^silent' "$list")
    note "$name: once more, the cases that ended without output"
    rm -f "$again"
    ctest "$@" -R "^($pattern)\$" --output-junit "$again" </dev/null
    # The second result stands for those cases; the rest keep their first.
    python3 scripts/ctest-results.py "$junit" "$again" >"$list"
  fi
  local status case_name reason bad=0 count=0
  while IFS=$'\t' read -r status case_name reason; do
    count=$((count + 1))
    case $status in
      passed) passed=$((passed + 1)) ;;
      skipped)
        skipped=$((skipped + 1))
        skipped_cases+=("$case_name"$'\t'"${reason:-(no reason given)}")
        if ! expected_skip "$case_name" || [ -z "$reason" ]; then unexpected_skips+=("$case_name"); fi ;;
      *) failed=$((failed + 1)); failed_cases+=("$case_name"); bad=1 ;;
    esac
  done <"$list"
  if [ "$count" -eq 0 ]; then echo "run_tests: $name ran no test case"; bad=1; fi
  # ctest's own verdict too: a failure it reports that the cases do not show.
  [ "$rc" -eq 0 ] || [ "$bad" -eq 1 ] || { echo "run_tests: ctest exit code $rc"; bad=1; }
  record_step "$name ($count cases)" "$bad"
}

finish() {
  local rc=$?
  if [ -n "${WINEPREFIX:-}" ]; then timeout 60 wineserver -k 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$results"
  note "summary ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)"
  local line entry
  for line in "${steps[@]}"; do echo "$line"; done
  if [ "${#skipped_cases[@]}" -gt 0 ]; then
    echo "skipped:"
    for entry in "${skipped_cases[@]}"; do
      local mark="expected here"
      for line in "${unexpected_skips[@]}"; do [ "$line" = "${entry%%$'\t'*}" ] && mark="NOT EXPECTED here"; done
      echo "  ${entry%%$'\t'*} ($mark): ${entry#*$'\t'}"
    done
  fi
  if [ "${#retried_cases[@]}" -gt 0 ]; then
    echo "retried after ending without output:"
    for line in "${retried_cases[@]}"; do echo "  $line"; done
  fi
  if [ "${#failed_cases[@]}" -gt 0 ]; then
    echo "failed:"
    for line in "${failed_cases[@]}"; do echo "  $line"; done
  fi
  local verdict=0
  [ "$step_failures" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$rc" -eq 0 ] || verdict=1
  if [ "${CI:-}" = true ] && [ "${#unexpected_skips[@]}" -gt 0 ]; then
    echo "CI: ${#unexpected_skips[@]} skipped case(s) not named in tests/expected-skips.txt (or without a reason)"
    verdict=1
  fi
  echo "$passed passed, $failed failed, $skipped skipped"
  exit "$verdict"
}
trap finish EXIT

note "dependencies"
if ! bash scripts/install-deps.sh </dev/null; then
  record_step "install-deps" 1
  exit 1
fi

step "source format" bash scripts/check-format.sh
step "includes go down the layers" bash scripts/check-layers.sh
# Debian's python3: scripts/install-deps.sh installs PyYAML and jsonschema for it.
step "winget and Scoop manifests" /usr/bin/python3 tests/release/manifests_test.py

# Builds keep going past a failing target so that everything else still runs.
build() { cmake --preset "$1" </dev/null && cmake --build --preset "$1" -- -k </dev/null; }
step "build native" build native
step "build mingw" build mingw
step "build bench" build bench
step "build linux" build linux

start_xvfb || { record_step "Xvfb" 1; exit 1; }
echo "Xvfb on $DISPLAY"

step "wine prefix" bash scripts/wine-prefix.sh build/mingw/wpfx
export WINEPREFIX=$PWD/build/mingw/wpfx
warm_wineserver

run_tests "native tests" --preset native -j2
# The Linux program: Qt Test cases and the end-to-end run over AT-SPI (its own
# Xvfb and session bus).
run_tests "linux program tests" --preset linux
# One prefix and one registry for all Windows tests: one at a time.
run_tests "windows and end-to-end tests (Wine)" --retry-silent --preset mingw -j1

step "fuzzers" bash scripts/run-fuzzers.sh build/native 60
step "release exe" bash scripts/check-exe.sh build/mingw/qorvix.exe
step "reproducible release and workflow files" bash scripts/check-release.sh build/mingw/qorvix.exe
step "reproducible Linux release, desktop file, metainfo and Flatpak manifest" bash scripts/check-release-linux.sh build/linux/qorvix
