#!/usr/bin/env bash
# The test command: installs what is missing, checks the source format, builds
# every preset that builds on Linux (native, mingw, bench, linux), runs the
# native tests, the Linux program's tests, the Windows and end-to-end tests
# under Wine in headless X servers, the fuzzers, the checks of the release's
# manifests, of the release exe and of the Linux tarball.
#
# The summary lists every step (a check, a build, a ctest run) as ok or FAILED
# with the time it took, then the skipped and retried test cases by name, and
# ends with the line "N passed, N failed, N skipped", which counts test cases
# only. It exits non-zero when a step or a test case failed, and in CI
# (CI=true) also when a test case skipped that tests/expected-skips.txt does
# not name.
#
# Where the time goes: the builds run two at a time (each alone leaves a core
# idle at times). A step that mostly waits runs beside another one: the Wine
# prefixes are made during the builds, and the two reproducible-release checks
# (which build again from a copy) run while the Linux program's end-to-end
# tests wait on its windows and while the Wine workers start. The Windows
# tests run two at a time (QORVIX_WINE_WORKERS), each of the ctest workers
# with a Wine prefix and an X server of its own (tests/wine/worker.sh). The
# fuzzers run two at a time, each for its whole minute, beside the Wine cases
# at the lowest priority; the cases that time a wait (tests/CMakeLists.txt)
# run alone after them, when nothing else runs.
#
# Adding to it: a check or build is one `step "NAME" COMMAND...` line, a ctest
# preset one `run_tests "NAME" [--retry-silent] CTEST_ARGS...` line; a step
# that may run beside the next ones is `begin_step NAME COMMAND...`, and its
# `end_step NAME` waits for it and records it.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_wine.sh || exit 1

passed=0
failed=0
skipped=0
steps=()           # "ok       1 min  2 s  NAME" / "FAILED   0 min  3 s  NAME"
failed_cases=()    # ctest names
skipped_cases=()   # "NAME<TAB>reason"
unexpected_skips=()
retried_cases=()
step_failures=0
started=$SECONDS
results=$(mktemp -d "${TMPDIR:-/tmp}/qorvix-test.XXXXXX")

note() { printf '\n==== %s\n' "$*"; }
minutes() { printf '%2d min %2d s' $(($1 / 60)) $(($1 % 60)); }
record_step() {  # record_step NAME STATUS(0 = ok) SECONDS
  if [ "$2" -eq 0 ]; then
    steps+=("ok      $(minutes "$3")  $1")
  else
    steps+=("FAILED  $(minutes "$3")  $1")
    step_failures=$((step_failures + 1))
  fi
}
# step NAME COMMAND...: one step of the summary, ok when the command succeeds.
step() {
  local name=$1 begun=$SECONDS
  shift
  note "$name"
  "$@"
  record_step "$name" $? $((SECONDS - begun))
}

# begin_step NAME COMMAND...: a step that runs in the background beside the
# steps that follow, its output kept apart; end_step NAME waits for it, prints
# its output and records it with its own time.
declare -A background_pids=()
background_count=0
begin_step() {
  local name=$1
  shift
  background_count=$((background_count + 1))
  local log="$results/background-$background_count"
  note "$name (started; its output follows when it ends)"
  (
    begun=$SECONDS
    "$@" >"$log.out" 2>&1 </dev/null
    echo "$? $((SECONDS - begun))" >"$log.status"
  ) &
  background_pids[$name]="$! $log"
}
end_step() {
  local name=$1 pid log status seconds
  read -r pid log <<<"${background_pids[$name]}"
  unset "background_pids[$name]"
  wait "$pid"
  note "$name (ran beside the steps above)"
  cat "$log.out"
  if read -r status seconds <"$log.status" 2>/dev/null; then
    record_step "$name" "$status" "$seconds"
  else
    echo "end_step: $name left no status"
    record_step "$name" 1 0
  fi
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
# test cases counted. A ctest case that writes its own cases' results (a Qt
# Test program, the Linux end-to-end run: QORVIX_CASE_RESULTS) counts as those
# cases. A run that finds no tests, or ends without writing its results, fails
# the step. With --retry-silent, a test case whose program failed without a
# line of output (Wine now and then fails to start a program on a loaded
# machine) runs once more and is listed as retried; any other failure stays a
# failure.
run_tests() {
  local name=$1 begun=$SECONDS
  shift
  local retry=0
  if [ "${1:-}" = --retry-silent ]; then retry=1; shift; fi
  note "$name"
  local n=$((${#steps[@]} + 1))
  local junit="$results/$n.xml" list="$results/$n.txt" cases="$results/$n.cases"
  rm -rf "$junit" "$cases"
  mkdir -p "$cases"
  QORVIX_CASE_RESULTS=$cases ctest "$@" --output-junit "$junit" </dev/null
  local rc=$?
  if ! python3 scripts/ctest-results.py --cases "$cases" "$junit" >"$list"; then
    echo "run_tests: ctest wrote no results (exit code $rc)"
    record_step "$name" 1 $((SECONDS - begun))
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
    QORVIX_CASE_RESULTS=$cases ctest "$@" -R "^($pattern)\$" --output-junit "$again" </dev/null
    # The second result stands for those cases; the rest keep their first.
    python3 scripts/ctest-results.py --cases "$cases" "$junit" "$again" >"$list"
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
  record_step "$name ($count cases)" "$bad" $((SECONDS - begun))
}

finish() {
  local rc=$?
  local name
  for name in "${!background_pids[@]}"; do end_step "$name"; done
  stop_wine_workers
  stop_xvfb
  note "summary ($(minutes $((SECONDS - started))))"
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
  rm -rf "$results"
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
begun=$SECONDS
if ! bash scripts/install-deps.sh </dev/null; then
  record_step "install-deps" 1 $((SECONDS - begun))
  exit 1
fi
record_step "dependencies" 0 $((SECONDS - begun))

step "source format" bash scripts/check-format.sh
step "includes go down the layers" bash scripts/check-layers.sh
# Debian's python3: scripts/install-deps.sh installs PyYAML and jsonschema for it.
step "winget and Scoop manifests" /usr/bin/python3 tests/release/manifests_test.py

# Builds keep going past a failing target so that everything else still runs.
# Two at a time: a build alone leaves a core idle while it configures, makes a
# precompiled header or links.
build() { cmake --preset "$1" </dev/null && cmake --build --preset "$1" -- -k </dev/null; }
# Wine's start-up is mostly waiting: the prefixes are made beside the builds.
begin_step "wine prefixes" make_wine_prefixes
begin_step "build native" build native
step "build mingw" build mingw
end_step "build native"
begin_step "build bench (the benchmarks)" build bench
step "build linux" build linux
end_step "build bench (the benchmarks)"
# Every Qt symbol the program imports exists in Qt 6.2 (Ubuntu 22.04).
step "Linux program's Qt symbols (Qt 6.2 and later)" bash scripts/check-qt-symbols.sh build/linux/qorvix
end_step "wine prefixes"

start_xvfb || { record_step "Xvfb" 1 0; exit 1; }
echo "Xvfb on $DISPLAY"

run_tests "native tests" --preset native -j2
# The release checks build again from a copy of the sources: each runs while
# a suite mostly waits (the Linux program's end-to-end tests on its windows,
# the Wine cases on Wine); those suites allow for a loaded machine.
begin_step "reproducible release and workflow files" bash scripts/check-release.sh build/mingw/qorvix.exe
# The Linux program: Qt Test cases and the end-to-end run over AT-SPI (its own
# Xvfb and session bus).
run_tests "linux program tests" --preset linux
end_step "reproducible release and workflow files"
step "wine workers" start_wine_workers "$results/wine-workers.json"
begin_step "reproducible Linux release, desktop file, metainfo and Flatpak manifest" \
  bash scripts/check-release-linux.sh build/linux/qorvix
# The fuzzers run their minute each, two at a time, beside the Wine cases, at
# the lowest priority: they take the cores' idle time while Wine waits.
begin_step "fuzzers (two at a time, beside the Wine cases)" nice -n 19 bash scripts/run-fuzzers.sh build/native 60 2
# One case a worker at a time (scripts/lib_wine.sh: two by default); the
# cases that time a wait (label "alone", tests/CMakeLists.txt) run after, once
# nothing else runs beside them.
run_tests "windows and end-to-end tests (Wine)" --retry-silent --preset mingw -j"${#WINE_WORKERS[@]}" -LE '^alone$' \
  --resource-spec-file "$results/wine-workers.json"
end_step "reproducible Linux release, desktop file, metainfo and Flatpak manifest"
end_step "fuzzers (two at a time, beside the Wine cases)"
run_tests "windows cases that time a wait (alone)" --retry-silent --preset mingw -j1 -L '^alone$' \
  --resource-spec-file "$results/wine-workers.json"
step "release exe" bash scripts/check-exe.sh build/mingw/qorvix.exe
step "release exe's own throw helpers" bash scripts/check-exe-link.sh build/mingw
