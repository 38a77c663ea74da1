#!/usr/bin/env bash
# scripts/check-format.sh: the product and test sources follow .clang-format.
# Prints what clang-format would change and exits non-zero if anything would.
set -uo pipefail
cd "$(dirname "$0")/.."
# .clang-format is tuned to clang-format 14; other versions break some lines differently.
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed"
  exit 1
fi
mapfile -t files < <(git ls-files -- \
  'app/*.cpp' 'app/*.h' 'catalogue/*.cpp' 'catalogue/*.h' 'switching/*.cpp' 'switching/*.h' 'steam/*.cpp' 'steam/*.h' 'toolkit/*.cpp' 'toolkit/*.h' \
  'platform/*.cpp' 'platform/*.h' 'resources/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${#files[@]}" -eq 0 ]; then
  echo "check-format: no sources found"
  exit 1
fi
if "$format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: ${#files[@]} files: ok"
else
  echo "check-format: run $format -i on the files named above"
  exit 1
fi
