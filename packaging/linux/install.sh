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
# The menu and icon caches that a desktop reads, brought up to date after an
# install or a removal where their tools are present (the menu shows or drops
# the entry at once; elsewhere the desktop notices the change itself).
refresh_caches() {
  if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$data/applications" || true
  fi
  if [ -d "$data/icons/hicolor" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
    gtk-update-icon-cache -q -t "$data/icons/hicolor" || true
  fi
  # KDE Plasma (the Steam Deck's desktop) keeps its menu in its own cache.
  for tool in kbuildsycoca6 kbuildsycoca5; do
    if command -v "$tool" >/dev/null 2>&1; then
      "$tool" >/dev/null 2>&1 || true
      break
    fi
  done
}
if [ "${1:-}" = --remove ]; then
  # Exactly the files an install makes; the folders are the desktop's own.
  rm -f "$bin/qorvix" "$data/applications/$id.desktop" "$data/metainfo/$id.metainfo.xml"
  for s in $sizes; do rm -f "$data/icons/hicolor/${s}x${s}/apps/$id.png"; done
  refresh_caches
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
      # SteamOS's system is read-only: pacman cannot install there.
      steamos) command="flatpak" ;;
      arch) command="sudo pacman -S qt6-base" ;;
      opensuse* | suse) command="sudo zypper install libQt6Widgets6" ;;
      *) continue ;;
    esac
    break
  done
  if [ "$command" = flatpak ]; then
    echo "SteamOS cannot install Qt 6 into its read-only system. Install Qorvix's Flatpak" >&2
    echo "instead, qorvix-<version>-x86_64.flatpak from the same release page, which brings its own Qt:" >&2
    echo "  flatpak install --user ~/Downloads/qorvix-<version>-x86_64.flatpak" >&2
    exit 1
  elif [ -n "$command" ]; then
    echo "Install Qt 6 (6.2 or later) with:" >&2
    echo "  $command" >&2
  else
    echo "Install Qt 6 Widgets (6.2 or later) with your system's package manager:" >&2
    echo "  Debian, Ubuntu, Mint:  sudo apt install libqt6widgets6 qt6-qpa-plugins" >&2
    echo "  Fedora:                sudo dnf install qt6-qtbase-gui" >&2
    echo "  Arch:                  sudo pacman -S qt6-base" >&2
    echo "  SteamOS:               none: install Qorvix's .flatpak from the release page instead" >&2
    echo "  openSUSE:              sudo zypper install libQt6Widgets6" >&2
  fi
  echo "then run sh install.sh again." >&2
  exit 1
fi
# The menu entry starts the program by its full path (~/.local/bin is not on
# every desktop's PATH, the Deck's among them), written as the Desktop Entry
# standard asks: the path in double quotes with " ` $ and \ escaped by a
# backslash inside them, each % doubled (a field code otherwise), and then
# every backslash doubled once more, as the file's string values escape it. A
# path holding a line break or another control character cannot be written
# there at all.
case $bin in
  *[[:cntrl:]]*)
    printf 'Qorvix is not installed: the folder %s holds a control character (a line break?),\n' "$bin" >&2
    echo "which a menu entry cannot name. Run ./qorvix from this folder instead." >&2
    exit 1
    ;;
esac
install -D -m 755 "$here/qorvix" "$bin/qorvix"
mkdir -p "$data/applications"
# awk takes the path from the environment, never as part of a program or an
# expression (a sed s|...|...| would read | & \ in a home's name as its own).
QORVIX_EXEC_PATH="$bin/qorvix" awk '
  BEGIN {
    path = ENVIRON["QORVIX_EXEC_PATH"]
    quoted = ""
    for (i = 1; i <= length(path); i++) {
      c = substr(path, i, 1)
      # Inside the quotes \" \` \$ \\, each backslash then doubled again.
      if (c == "\"" || c == "`" || c == "$") c = "\\\\" c
      else if (c == "\\") c = "\\\\\\\\"
      else if (c == "%") c = "%%"
      quoted = quoted c
    }
    exec_line = "Exec=\"" quoted "\""
  }
  $0 == "Exec=qorvix" { print exec_line; next }
  { print }
' "$here/$id.desktop" >"$data/applications/$id.desktop"
install -D -m 644 "$here/$id.metainfo.xml" "$data/metainfo/$id.metainfo.xml"
for s in $sizes; do
  install -D -m 644 "$here/icons/hicolor/${s}x${s}/apps/$id.png" "$data/icons/hicolor/${s}x${s}/apps/$id.png"
done
refresh_caches
printf 'Qorvix installed: %s and a menu entry (Games).\n' "$bin/qorvix"
