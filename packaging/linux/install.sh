#!/bin/sh
# Installs Qorvix for this user (no root needed): the program in
# ~/.local/bin, its menu entry, icons and AppStream data in ~/.local/share.
# Run it from the unpacked folder:  sh install.sh        Remove:  sh install.sh --remove
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$HOME/.local/bin
data=${XDG_DATA_HOME:-$HOME/.local/share}
id=io.github.qorvix.Qorvix
sizes="16 32 48 64 128 256"
if [ "${1:-}" = --remove ]; then
  rm -f "$bin/qorvix" "$data/applications/$id.desktop" "$data/metainfo/$id.metainfo.xml"
  for s in $sizes; do rm -f "$data/icons/hicolor/${s}x${s}/apps/$id.png"; done
  echo "Qorvix removed."
  exit 0
fi
# Before anything is copied: every library the program needs must be there.
# GNOME and Cinnamon desktops often have no Qt 6 at all; a menu entry that
# starts nothing would tell the user nothing, so say what to install instead.
missing=$(LC_ALL=C ldd "$here/qorvix" 2>/dev/null | awk '$2 == "=>" && $3 == "not" && $4 == "found" { print $1 }')
if [ -n "$missing" ]; then
  echo "Qorvix is not installed: this system lacks libraries it needs:" >&2
  for lib in $missing; do echo "  $lib" >&2; done
  # The distribution, from os-release (ID, then the ones it is like).
  release=${QORVIX_OS_RELEASE:-/etc/os-release}
  [ -r "$release" ] || release=/usr/lib/os-release
  ids=$( (. "$release" 2>/dev/null && echo "${ID:-} ${ID_LIKE:-}") || true)
  command=""
  for id in $ids; do
    case $id in
      debian | ubuntu | linuxmint) command="sudo apt install libqt6widgets6 qt6-qpa-plugins" ;;
      fedora) command="sudo dnf install qt6-qtbase-gui" ;;
      arch | steamos) command="sudo pacman -S qt6-base" ;;
      opensuse* | suse) command="sudo zypper install libQt6Widgets6" ;;
      *) continue ;;
    esac
    break
  done
  if [ -n "$command" ]; then
    echo "Install Qt 6 (6.2 or later) with:" >&2
    echo "  $command" >&2
  else
    echo "Install Qt 6 Widgets (6.2 or later) with your system's package manager:" >&2
    echo "  Debian, Ubuntu, Mint:  sudo apt install libqt6widgets6 qt6-qpa-plugins" >&2
    echo "  Fedora:                sudo dnf install qt6-qtbase-gui" >&2
    echo "  Arch, SteamOS:         sudo pacman -S qt6-base" >&2
    echo "  openSUSE:              sudo zypper install libQt6Widgets6" >&2
  fi
  echo "then run sh install.sh again." >&2
  exit 1
fi
install -D -m 755 "$here/qorvix" "$bin/qorvix"
# By its full path: ~/.local/bin is not on every desktop's PATH (the Deck's).
mkdir -p "$data/applications"
sed "s|^Exec=qorvix\$|Exec=$bin/qorvix|" "$here/$id.desktop" >"$data/applications/$id.desktop"
install -D -m 644 "$here/$id.metainfo.xml" "$data/metainfo/$id.metainfo.xml"
for s in $sizes; do
  install -D -m 644 "$here/icons/hicolor/${s}x${s}/apps/$id.png" "$data/icons/hicolor/${s}x${s}/apps/$id.png"
done
# The menu shows the entry at once where these tools are present.
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$data/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data/icons/hicolor" || true
echo "Qorvix installed: $bin/qorvix and a menu entry (Games)."
