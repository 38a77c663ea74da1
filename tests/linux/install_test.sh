#!/usr/bin/env bash
# tests/linux/install_test.sh QORVIX
# packaging/linux/install.sh with the program as built and with a copy whose
# NEEDED entry names a Qt library that no system has (libQt6Widgetz.so.6, the
# same length, so the ELF file stays valid): ldd reports it "not found", as on
# a desktop without Qt 6. The copy installs nothing and the script prints the
# one package command of the distribution os-release names (on SteamOS, the
# Flatpak instead), or all of them. The built program installs into a home
# with an awkward name, its menu entry's Exec naming it by the Desktop Entry
# rules (desktop_exec.py), and --remove takes every file away again; both
# refresh the menu's caches.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
program=$(realpath "${1:?usage: install_test.sh QORVIX}")
work=$(mktemp -d /tmp/qorvix-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The unpacked tarball's layout.
stage() {
  mkdir -p "$1"
  cp "$source_root/packaging/linux/install.sh" "$source_root/packaging/linux/io.github.qorvix.Qorvix.desktop" \
    "$source_root/packaging/linux/io.github.qorvix.Qorvix.metainfo.xml" "$1/"
  cp -r "$source_root/packaging/linux/icons" "$1/"
}
stage "$work/good"
cp "$program" "$work/good/qorvix"
stage "$work/lacking"
/usr/bin/python3 - "$program" "$work/lacking/qorvix" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
assert data.count(b"libQt6Widgets.so.6\0") == 1, "the program names libQt6Widgets.so.6 once"
open(sys.argv[2], "wb").write(data.replace(b"libQt6Widgets.so.6\0", b"libQt6Widgetz.so.6\0"))
EOF
chmod 755 "$work/lacking/qorvix"
# ldd's whole answer first: under pipefail a grep -q that stops reading early
# would fail the pipeline with ldd's broken pipe.
libraries=$(LC_ALL=C ldd "$work/lacking/qorvix" 2>&1 || true)
grep -q 'libQt6Widgetz.so.6 => not found' <<<"$libraries" || fail "ldd does not miss the patched library"

# os-release's lines, separated by ';' | the command printed
cases=(
  'ID=debian|sudo apt install libqt6widgets6 qt6-qpa-plugins'
  'ID=ubuntu;ID_LIKE=debian|sudo apt install libqt6widgets6 qt6-qpa-plugins'
  'ID=linuxmint;ID_LIKE="ubuntu debian"|sudo apt install libqt6widgets6 qt6-qpa-plugins'
  'ID=fedora|sudo dnf install qt6-qtbase-gui'
  'ID=arch|sudo pacman -S qt6-base'
  'ID=steamos;ID_LIKE=arch|flatpak install --user ~/Downloads/qorvix-<version>-x86_64.flatpak'
  'ID="opensuse-tumbleweed";ID_LIKE="opensuse suse"|sudo zypper install libQt6Widgets6'
  'ID=pop;ID_LIKE="ubuntu debian"|sudo apt install libqt6widgets6 qt6-qpa-plugins'
)
n=0
for entry in "${cases[@]}"; do
  release=${entry%%|*} want=${entry#*|}
  n=$((n + 1))
  home=$work/home$n
  mkdir -p "$home"
  tr ';' '\n' <<<"$release" >"$work/os-release$n"
  status=0
  HOME=$home XDG_DATA_HOME= QORVIX_OS_RELEASE=$work/os-release$n sh "$work/lacking/install.sh" \
    >"$work/out$n" 2>&1 || status=$?
  [ $status -eq 1 ] || fail "$release: exit status $status"
  grep -q '^  libQt6Widgetz.so.6$' "$work/out$n" || fail "$release: the missing library is not named"
  grep -qxF "  $want" "$work/out$n" || fail "$release: no line '$want'"
  [ "$(grep -c '^  \(sudo\|flatpak\) ' "$work/out$n")" -eq 1 ] || fail "$release: not exactly one command"
  [ -z "$(find "$home" -mindepth 1 -print -quit)" ] || fail "$release: something was installed: $(find "$home")"
done

# A system os-release does not name: all four commands, and SteamOS's way.
printf 'ID=gentoo\n' >"$work/os-release-other"
HOME=$work/home-other QORVIX_OS_RELEASE=$work/os-release-other sh "$work/lacking/install.sh" >"$work/out-other" 2>&1 &&
  fail "an unknown system: installed"
for want in 'apt install' 'dnf install' 'pacman -S' 'zypper install' 'SteamOS: .*\.flatpak'; do
  grep -q "$want" "$work/out-other" || fail "an unknown system: no '$want'"
done

# The program as built installs into a home whose name holds what a menu
# entry's Exec and a sed expression read as their own (a space, both quotes,
# $ ` \ % | &), and is removed again. The desktop's cache tools are stand-ins
# that note each call.
tools=$work/tools
mkdir -p "$tools"
for tool in update-desktop-database gtk-update-icon-cache kbuildsycoca6; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$work" >"$tools/$tool"
  chmod 755 "$tools/$tool"
done
home="$work/my \"odd\" home's \$HOME \`x\` a\\1|b&c 100%"
mkdir -p "$home"
entry=$home/.local/share/applications/io.github.qorvix.Qorvix.desktop
PATH=$tools:$PATH HOME=$home XDG_DATA_HOME= sh "$work/good/install.sh" >"$work/out-good" 2>&1 ||
  fail "install: $(cat "$work/out-good")"
[ -x "$home/.local/bin/qorvix" ] || fail "install: no ~/.local/bin/qorvix"
# The entry's Exec read by the Desktop Entry standard's rules: the value's
# escapes (\s \n \t \r \\), then the arguments, quoted ones with \" \` \$ \\
# inside; an unquoted argument may hold no reserved character; %% is a %.
/usr/bin/python3 "$here/desktop_exec.py" "$entry" "$home/.local/bin/qorvix" || fail "install: the menu entry's Exec"
desktop-file-validate "$entry" || fail "install: the installed menu entry does not validate"
grep -qxF "Qorvix installed: $home/.local/bin/qorvix and a menu entry (Games)." "$work/out-good" ||
  fail "install: the message names another path: $(cat "$work/out-good")"
for tool in update-desktop-database gtk-update-icon-cache kbuildsycoca6; do
  grep -q "^$tool" "$work/calls" || fail "install: $tool was not run"
done
rm -f "$work/calls"
PATH=$tools:$PATH HOME=$home XDG_DATA_HOME= sh "$work/good/install.sh" --remove >/dev/null || fail "remove failed"
left=$(find "$home" -type f)
[ -z "$left" ] || fail "remove: files stayed: $left"
for tool in update-desktop-database gtk-update-icon-cache kbuildsycoca6; do
  grep -q "^$tool" "$work/calls" 2>/dev/null || fail "remove: $tool was not run"
done

# A home whose name holds a line break: nothing installed, and why.
home="$work/home-line
break"
mkdir -p "$home"
HOME=$home XDG_DATA_HOME= sh "$work/good/install.sh" >"$work/out-break" 2>&1 && fail "a line break in the home: installed"
grep -q 'control character' "$work/out-break" || fail "a line break in the home: not told why"
[ -z "$(find "$home" -mindepth 1 -print -quit)" ] || fail "a line break in the home: something was installed"

if [ $failures -ne 0 ]; then
  echo "install_test: $failures failures"
  exit 1
fi
echo "install_test: ${#cases[@]} systems lacking Qt and an unknown one told what to install; the built program installs into an odd home and is removed"
