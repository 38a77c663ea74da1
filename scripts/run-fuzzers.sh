#!/bin/sh
# Runs every libFuzzer target of a build for a bounded time on a scratch copy of
# its seed corpus. Exits non-zero when any target reports a crash, a leak or a
# sanitizer error.
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS
# BUILD_DIR must be configured with -DQORVIX_FUZZ=ON and clang.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qorvix-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

status=0
found=0
# One target per fuzz/*_fuzzer.cpp, as fuzz/CMakeLists.txt builds them.
for source in "$root"/fuzz/*_fuzzer.cpp; do
  target=$(basename "$source" .cpp)
  exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "missing $exe (configure with -DQORVIX_FUZZ=ON and build it)" >&2
    status=1
    continue
  fi
  found=$((found + 1))
  seeds="$root/fuzz/corpus/${target%_fuzzer}"
  corpus="$work/$target"
  mkdir -p "$corpus" "$work/$target-artifacts"
  [ -d "$seeds" ] && cp "$seeds"/* "$corpus"/ 2>/dev/null
  echo "== $target for ${seconds}s"
  # A sanitizer report aborts the process; -error_exitcode covers what libFuzzer
  # finds itself (crash, leak, timeout, out of memory).
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -error_exitcode=77 -artifact_prefix="$work/$target-artifacts/" -print_final_stats=1 \
    "$corpus" >"$work/$target.log" 2>&1
  rc=$?
  tail -n 12 "$work/$target.log"
  if [ $rc -ne 0 ] || grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$work/$target.log"; then
    echo "FAILED: $target (exit $rc); reproducer:" >&2
    ls "$work/$target-artifacts" >&2
    mkdir -p "$build/fuzz/failures" && cp "$work/$target-artifacts"/* "$build/fuzz/failures/" 2>/dev/null
    status=1
  fi
done
[ $found -eq 0 ] && status=1
exit $status
