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
