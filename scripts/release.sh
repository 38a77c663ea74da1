#!/usr/bin/env bash
# bash scripts/release.sh [OUTDIR]
# Builds the release exe (mingw preset, in build/release from a fresh cache)
# and writes OUTDIR (default dist/): qorvix-<version>-win64.zip holding
# qorvix.exe, README.txt and LICENSE.txt, and SHA256SUMS for the exe and the
# zip. The same sources give the same bytes in any folder at any time: the
# build embeds no time and no folder (CMakeLists.txt), and the zip takes its
# file times from SOURCE_DATE_EPOCH, by default the last commit's time.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-dist}
bash scripts/install-deps.sh </dev/null

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
    echo "release: not a git checkout; set SOURCE_DATE_EPOCH (the last commit's time)" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH

version=$(sed -n 's/^project(Qorvix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }

# No cached choice of an earlier configure (a maker page, say) reaches a release.
cmake --preset mingw -B build/release --fresh </dev/null >/dev/null
cmake --build build/release --target qorvix -j2 </dev/null

mkdir -p "$out"
python3 scripts/pack-release.py --exe build/release/qorvix.exe --readme README.md \
  --licence LICENSE --zip "$out/qorvix-$version-win64.zip" --sums "$out/SHA256SUMS"
cp build/release/qorvix.exe "$out/qorvix.exe"
(cd "$out" && ls -l qorvix.exe "qorvix-$version-win64.zip" && cat SHA256SUMS)
