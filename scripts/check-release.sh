#!/usr/bin/env bash
# scripts/check-release.sh MINGW_EXE
# Called by the test command after the mingw build. Checks that
#  - scripts/release.sh, run on a copy of the sources in another folder (so
#    another source and build folder), gives an exe with the same bytes as
#    MINGW_EXE (the test command's own build);
#  - the zip packed again from the test command's exe has the same bytes as the
#    copy's zip, and holds qorvix.exe, README.txt (the two users' guides of
#    docs/) and LICENSE.txt;
#  - the winget and Scoop manifests made again from that zip have the same
#    bytes as the copy's, and pass scripts/check-manifests.py (their schemas,
#    the zip's name and SHA-256);
#  - both GitHub workflow files pass @action-validator/cli (installed from npm
#    into build/tools on first use).
set -uo pipefail
cd "$(dirname "$0")/.."
exe=${1:?usage: check-release.sh MINGW_EXE}
source scripts/release-copy-check.sh
release_copy_check_begin check-release
zipname=qorvix-$version-win64.zip

# The copy is no git checkout: the release takes its time from SOURCE_DATE_EPOCH.
release_in_copy build/repro release.sh --exclude=./.git
same_bytes exe "$exe" "$copy/dist/qorvix.exe"

mkdir -p build/repro/again
python3 scripts/pack-release.py --exe "$exe" --guides docs --licence LICENSE \
  --zip "build/repro/again/$zipname" --sums build/repro/again/SHA256SUMS || fail "packing failed"
if cmp "build/repro/again/$zipname" "$copy/dist/$zipname" &&
   cmp build/repro/again/SHA256SUMS "$copy/dist/SHA256SUMS"; then
  echo "check-release: zip packed twice: same bytes, sha256 $(sha256sum <"$copy/dist/$zipname" | cut -c1-64)"
else
  fail "the zip or SHA256SUMS differ between two runs"
fi
/usr/bin/python3 scripts/make-manifests.py --version "$version" --zip "build/repro/again/$zipname" --out build/repro/again ||
  fail "making the manifests failed"
if diff -r build/repro/again/winget "$copy/dist/winget" &&
   cmp build/repro/again/qorvix.json "$copy/dist/qorvix.json"; then
  echo "check-release: winget and Scoop manifests made twice: same bytes"
else
  fail "the manifests differ between two runs"
fi
/usr/bin/python3 scripts/check-manifests.py "$copy/dist" --zip "$copy/dist/$zipname" ||
  fail "the release's manifests do not validate"
members=$(python3 -c 'import sys, zipfile; print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
  "build/repro/again/$zipname")
[ "$members" = "qorvix.exe README.txt LICENSE.txt" ] || fail "the zip holds: $members"
# The README and both guides name the download by its file name: it follows
# the version. The zip's README.txt is the two guides.
for page in README.md docs/guide.zh-CN.md docs/guide.en.md; do
  grep -q "$zipname" "$page" || fail "$page does not name $zipname (the version changed?)"
done
readme_txt=$(python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("README.txt"))' \
  "build/repro/again/$zipname" | tr -d '\r')
for page in docs/guide.zh-CN.md docs/guide.en.md; do
  grep -qF "$(head -n 1 "$page")" <<<"$readme_txt" || fail "the zip's README.txt lacks $page"
done
# So does the window title "Qorvix V<major>.<minor>", a text of its own that the
# tests check byte for byte.
title="Qorvix V$(cut -d. -f1-2 <<<"$version")"
grep -q "kWindowTitle = \"$title\";" resources/texts.h || fail "resources/texts.h: the window title is not \"$title\""

validator=build/tools/node_modules/.bin/action-validator
if [ ! -x "$validator" ]; then
  mkdir -p build/tools
  npm install --prefix build/tools --no-audit --no-fund --no-save \
    @action-validator/cli@0.6.0 @action-validator/core@0.6.0 >/dev/null || fail "npm install failed"
fi
for workflow in .github/workflows/ci.yml .github/workflows/release.yml; do
  if "$validator" "$workflow"; then
    echo "check-release: $workflow: valid"
  else
    fail "$workflow does not validate"
  fi
done
exit $status
