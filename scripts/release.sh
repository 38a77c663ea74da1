#!/usr/bin/env bash
# bash scripts/release.sh [--exe EXE] [OUTDIR]
# Builds the release exe (mingw preset, in build/release from a fresh cache)
# and writes OUTDIR (default dist/): qorvix-<version>-win64.zip holding
# qorvix.exe, README.txt and LICENSE.txt; SHA256SUMS for the exe and the zip;
# the Scoop manifest qorvix.json and the winget manifest set winget/, both
# naming the zip's GitHub release address and its SHA-256. The same sources
# give the same bytes in any folder at any time: the build embeds no time and
# no folder (CMakeLists.txt), and the zip takes its file times from
# SOURCE_DATE_EPOCH, by default the last commit's time.
# --exe EXE packs EXE (the signed exe of the release workflow) instead of
# building one.
# The manifests point at the releases of the GitHub repository
# QORVIX_REPOSITORY (OWNER/NAME; the release workflow sets it to its own
# repository), by default the one named in scripts/release_common.py.
set -euo pipefail
source "$(dirname "$0")/run-as-user.sh" "$@"
exe=""
if [ "${1:-}" = --exe ]; then
  exe=$(realpath -e "${2:?release: --exe needs a file}")  # EXE is relative to the caller's folder
  shift 2
fi
cd "$(dirname "$0")/.."
out=${1:-dist}  # relative to the sources' folder
source scripts/release-preamble.sh
release_preamble release

if [ -z "$exe" ]; then
  # No cached choice of an earlier configure (a maker page, say) reaches a release.
  cmake --preset mingw -B build/release --fresh </dev/null >/dev/null
  cmake --build build/release --target qorvix -j2 </dev/null
  exe=build/release/qorvix.exe
fi

mkdir -p "$out"
zip="$out/qorvix-$version-win64.zip"
python3 scripts/pack-release.py --exe "$exe" --guides docs \
  --licence LICENSE --zip "$zip" --sums "$out/SHA256SUMS"
[ "$exe" -ef "$out/qorvix.exe" ] || cp "$exe" "$out/qorvix.exe"
# Debian's python3 (not one first in PATH from elsewhere): scripts/install-deps.sh
# installs PyYAML and jsonschema for it. Version and addresses: see the script.
/usr/bin/python3 scripts/make-manifests.py --version "$version" --zip "$zip" --out "$out"
/usr/bin/python3 scripts/check-manifests.py "$out" --zip "$zip"
(cd "$out" && ls -l qorvix.exe "qorvix-$version-win64.zip" && cat SHA256SUMS)
