#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a bounded time on a scratch copy of
# its seed corpus, JOBS targets at a time (1 when not given), each for the whole
# time. Exits non-zero when any target reports a crash, a leak or a sanitizer
# error.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS [JOBS]
# BUILD_DIR must be configured with -DQORVIX_FUZZ=ON and clang.
set -u
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BUILD_DIR SECONDS [JOBS]" >&2
  exit 2
fi
build=$1
seconds=$2
jobs=${3:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qorvix-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# fuzz TARGET: one target's run; its report (the log's end) is printed when it
# is over, so that targets run side by side do not mix their lines. Exits
# non-zero on a finding.
fuzz() {
  local target=$1 exe="$build/fuzz/$1" seeds corpus rc
  seeds="$root/fuzz/corpus/${target%_fuzzer}"
  corpus="$work/$target"
  mkdir -p "$corpus" "$work/$target-artifacts"
  [ -d "$seeds" ] && cp "$seeds"/* "$corpus"/ 2>/dev/null
  # A sanitizer report aborts the process; -error_exitcode covers what libFuzzer
  # finds itself (crash, leak, timeout, out of memory).
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -error_exitcode=77 -artifact_prefix="$work/$target-artifacts/" -print_final_stats=1 \
    "$corpus" >"$work/$target.log" 2>&1
  rc=$?
  echo "== $target for ${seconds}s"
  tail -n 12 "$work/$target.log"
  if [ $rc -ne 0 ] || grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$work/$target.log"; then
    echo "FAILED: $target (exit $rc); reproducer:" >&2
    ls "$work/$target-artifacts" >&2
    mkdir -p "$build/fuzz/failures" && cp "$work/$target-artifacts"/* "$build/fuzz/failures/" 2>/dev/null
    return 1
  fi
  return 0
}

status=0
found=0
running=0
# One target per fuzz/*_fuzzer.cpp, as fuzz/CMakeLists.txt builds them.
for source in "$root"/fuzz/*_fuzzer.cpp; do
  target=$(basename "$source" .cpp)
  if [ ! -x "$build/fuzz/$target" ]; then
    echo "missing $build/fuzz/$target (configure with -DQORVIX_FUZZ=ON and build it)" >&2
    status=1
    continue
  fi
  found=$((found + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
[ $found -eq 0 ] && status=1
exit $status
