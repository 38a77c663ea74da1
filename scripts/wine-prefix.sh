#!/usr/bin/env bash
# scripts/wine-prefix.sh DIR
# Makes DIR a fresh Wine prefix for Qorvix's tests and demo: a copy of a
# template prefix (build/wine-template, or $QORVIX_WINE_TEMPLATE) that is built
# once and rebuilt only when this script, the registry settings or Wine change.
# The template has Wine's own fonts copied in (Debian's Wine does not find
# them), the CJK font replacements, X11 "Managed"=N (Wine draws the frames, no
# window manager needed), no crash dialog, and a browser that records addresses
# (tests/wine/record-url.sh).
set -euo pipefail
source "$(dirname "$0")/lib_wine.sh"

dest=${1:?usage: wine-prefix.sh DIR}
template=${QORVIX_WINE_TEMPLATE:-$QORVIX_ROOT/build/wine-template}
reg_source=$QORVIX_ROOT/tests/wine/prefix.reg.in
recorder=$QORVIX_ROOT/tests/wine/record-url.sh

stamp_of() {
  {
    cat "$0" "$QORVIX_ROOT/scripts/lib.sh" "$QORVIX_ROOT/scripts/lib_wine.sh" "$reg_source"
    echo "$recorder"
    wine --version
  } | sha256sum | cut -d' ' -f1
}

build_template() {
  local work=$template.new
  rm -rf "$work"
  mkdir -p "$(dirname "$template")"
  echo "wine-prefix: building the template prefix (about 15 s)" >&2
  # Without DISPLAY wineboot neither opens windows nor waits for X.
  WINEPREFIX=$work env -u DISPLAY timeout 300 wineboot -i </dev/null >/dev/null 2>&1
  WINEPREFIX=$work timeout 120 wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$work/drive_c/windows/Fonts/"
  # regedit reads a .reg file as UTF-16LE with a BOM; a UTF-8 one would come in as CP1252.
  sed "s|@URL_RECORDER@|$recorder|" "$reg_source" | iconv -f UTF-8 -t UTF-16 >"$work/drive_c/qorvix-prefix.reg"
  WINEPREFIX=$work env -u DISPLAY timeout 120 wine regedit /S 'C:\qorvix-prefix.reg' </dev/null >/dev/null 2>&1
  WINEPREFIX=$work timeout 120 wineserver -k || true
  grep -q 'Noto Sans CJK JP' "$work/user.reg" || { echo "wine-prefix: registry import failed" >&2; return 1; }
  rm -rf "$template"
  mv "$work" "$template"
  stamp_of >"$template/.qorvix-stamp"
}

mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock 9
if [ ! -f "$template/.qorvix-stamp" ] || [ "$(cat "$template/.qorvix-stamp")" != "$(stamp_of)" ]; then
  build_template
fi

# A wineserver still running on DIR would write its registry back into the copy.
if [ -d "$dest" ]; then
  WINEPREFIX=$dest timeout 60 wineserver -k 2>/dev/null || true
  rm -rf "$dest"
fi
mkdir -p "$(dirname "$dest")"
# A real copy, never hard links: wineserver rewrites user.reg in place.
cp -a "$template" "$dest"
rm -f "$dest/drive_c/qorvix-urls.log"
flock -u 9
