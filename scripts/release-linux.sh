#!/usr/bin/env bash
# bash scripts/release-linux.sh [OUTDIR]
# Builds the Linux program (preset linux, in build/release-linux from a fresh
# cache) and writes to OUTDIR (default dist/): qorvix-<version>-linux-x86_64.tar.gz
# (scripts/pack-release-linux.py says what it holds), its line in SHA256SUMS
# (the Windows lines there are kept), and the Flatpak's sources:
# qorvix-<version>-source.tar.gz (git archive of HEAD) and
# io.github.qorvix.Qorvix.yml, packaging/flatpak's manifest pointing at that
# archive's release address and SHA-256 (the release workflow builds
# the .flatpak bundle from it; there is no Flathub listing).
# The same sources give the same bytes in any folder at any time: the build
# embeds no time and no folder (CMakeLists.txt), the tarball takes its times
# from SOURCE_DATE_EPOCH, by default the last commit's time.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-dist}
source scripts/run-as-user.sh "$@"
source scripts/release-preamble.sh
release_preamble release-linux
repository=$(python3 scripts/release_common.py repository)

# No cached choice of an earlier configure reaches a release.
cmake --preset linux -B build/release-linux --fresh </dev/null >/dev/null
cmake --build build/release-linux --target qorvix -j2 </dev/null

mkdir -p "$out"
python3 scripts/pack-release-linux.py --program build/release-linux/qorvix --packaging packaging/linux \
  --guides docs --licence LICENSE --version "$version" --out "$out"

# The Flatpak builds from the tagged sources: their archive, and the manifest
# made to fetch it.
if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
  source_archive="$out/qorvix-$version-source.tar.gz"
  git archive --format=tar --prefix="qorvix-$version/" HEAD | gzip -n -9 >"$source_archive"
  sha=$(sha256sum "$source_archive" | cut -c1-64)
  url="https://github.com/$repository/releases/download/v$version/qorvix-$version-source.tar.gz"
  sed -e "s|^\( *\)- type: dir$|\1- type: archive|" -e "s|^\( *\)path: \.\./\.\.$|\1url: $url\n\1sha256: $sha|" \
    packaging/flatpak/io.github.qorvix.Qorvix.yml >"$out/io.github.qorvix.Qorvix.yml"
fi
(cd "$out" && ls -l "qorvix-$version-linux-x86_64.tar.gz" && cat SHA256SUMS)
