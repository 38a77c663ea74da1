#!/usr/bin/env bash
# scripts/check-release-linux.sh LINUX_PROGRAM
# Called by the test command after the linux preset's build. Checks that
#  - scripts/release-linux.sh, run on a copy of the sources in another folder
#    (so another source and build folder), builds a program with the same bytes
#    as LINUX_PROGRAM (the test command's own build);
#  - the tarball packed again from the test command's program has the same
#    bytes as the copy's, its line in SHA256SUMS too, and holds what the guide
#    says;
#  - the .desktop file passes desktop-file-validate, the metainfo
#    appstreamcli validate (no network), and the Flatpak manifest and the
#    release's copy of it scripts/check-flatpak-manifest.py.
set -uo pipefail
cd "$(dirname "$0")/.."
program=${1:?usage: check-release-linux.sh LINUX_PROGRAM}
source scripts/release-copy-check.sh
release_copy_check_begin check-release-linux
tarball=qorvix-$version-linux-x86_64.tar.gz

# The copy keeps .git: the Flatpak's source archive is made from HEAD.
release_in_copy build/repro-linux release-linux.sh
same_bytes program "$program" "$copy/build/release-linux/qorvix"

again=build/repro-linux/again
mkdir -p "$again"
python3 scripts/pack-release-linux.py --program "$program" --packaging packaging/linux --guides docs \
  --licence LICENSE --version "$version" --out "$again" || fail "packing failed"
if cmp "$again/$tarball" "$copy/dist/$tarball" && grep -qF "$(sha256sum <"$again/$tarball" | cut -c1-64)  $tarball" \
  "$copy/dist/SHA256SUMS"; then
  echo "check-release-linux: tarball packed twice: same bytes, sha256 $(sha256sum <"$again/$tarball" | cut -c1-64)"
else
  fail "the tarball or its SHA256SUMS line differ between two runs"
fi
top=qorvix-$version-linux-x86_64
members=$(tar -tzf "$again/$tarball" | grep -v '/$' | sed "s|^$top/||" | tr '\n' ' ')
want="qorvix install.sh io.github.qorvix.Qorvix.desktop io.github.qorvix.Qorvix.metainfo.xml"
for size in 16 32 48 64 128 256; do want+=" icons/hicolor/${size}x$size/apps/io.github.qorvix.Qorvix.png"; done
want+=" README.txt LICENSE "
[ "$members" = "$want" ] || fail "the tarball holds: $members"
for page in README.md docs/guide.zh-CN.md docs/guide.en.md; do
  grep -q "$tarball" "$page" || fail "$page does not name $tarball (the version changed?)"
  grep -qF "$(head -n 1 "$page")" <(tar -xzOf "$again/$tarball" "$top/README.txt") ||
    [ "$page" = README.md ] || fail "the tarball's README.txt lacks $page"
done
grep -q "<release version=\"$version\"" packaging/linux/io.github.qorvix.Qorvix.metainfo.xml ||
  fail "the metainfo has no release $version"

desktop-file-validate packaging/linux/io.github.qorvix.Qorvix.desktop || fail "the .desktop file does not validate"
appstreamcli validate --no-net packaging/linux/io.github.qorvix.Qorvix.metainfo.xml >build/repro-linux/appstream.log 2>&1 ||
  { cat build/repro-linux/appstream.log; fail "the metainfo does not validate"; }
/usr/bin/python3 scripts/check-flatpak-manifest.py --release "$copy/dist/io.github.qorvix.Qorvix.yml" \
  --archive "$copy/dist/qorvix-$version-source.tar.gz" || fail "the Flatpak manifest does not pass its checks"
exit $status
