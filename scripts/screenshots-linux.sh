#!/usr/bin/env bash
# Makes the Linux program's screenshots in docs/ as a desktop shows them: the
# window with its frame, drawn by a small window manager (Openbox, its
# Clearlooks theme) under Xvfb. The window at 1.0x, 1.5x and 2x scaling
# (QT_SCALE_FACTOR, as a desktop's scaling sets it), one per display language
# (the locale, LANG), and their montage, docs/qorvix-linux-languages.png, the
# Linux twin of docs/qorvix-languages.png (for the README; the metainfo names
# the single shots, each tagged with its language). Not part of the test
# command.
#   scripts/screenshots-linux.sh [OUTDIR]     (default docs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_linux.sh
screenshot_prelude "${1:-docs}" linux qorvix steam_standin
mkdir -p build/screenshots-linux

home=$PWD/build/screenshots-linux/home
linux_demo_home "$home" build/linux/linux_fakes/steam
export XDG_RUNTIME_DIR=$PWD/build/screenshots-linux/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
trap 'kill "${QORVIX_PID:-}" "${WM_PID:-}" 2>/dev/null || true; stop_xvfb' EXIT
start_xvfb
# The window manager, with a settings file of its own so that the user's
# Openbox settings never change the shots.
cat >build/screenshots-linux/openbox.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIC</titleLayout>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>9</size><weight>Bold</weight></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>9</size><weight>Bold</weight></font>
  </theme>
  <desktops><number>1</number></desktops>
  <placement><policy>Smart</policy></placement>
</openbox_config>
XML
openbox --config-file "$PWD/build/screenshots-linux/openbox.xml" >/dev/null 2>&1 &
WM_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
# Dates as at UTC, whatever the machine's zone.
export TZ=UTC

# The window manager's frame around an X window: the ancestor that is a child
# of the root window.
frame_of() {
  local window=$1 line
  while line=$(xwininfo -children -id "$window" | grep 'Parent window id:') && [[ $line != *"(the root window)"* ]]; do
    window=$(awk '{ print $4 }' <<<"$line")
  done
  echo "$window"
}

shoot() {  # NAME LOCALE SCALE
  QT_SCALE_FACTOR=$3 linux_window "$home" "$2"
  xdotool windowactivate --sync "$QORVIX_WINDOW" >/dev/null 2>&1 || true
  sleep 0.8  # the first paint, and the frame drawn as the active window's
  import -define png:exclude-chunks=date,time -window "$(frame_of "$QORVIX_WINDOW")" "$out/$1.png"
  echo "screenshots-linux: $out/$1.png"
  kill "$QORVIX_PID"
  wait "$QORVIX_PID" 2>/dev/null || true
}

shoot qorvix-linux-1.0x zh_CN.UTF-8 1
shoot qorvix-linux-1.5x zh_CN.UTF-8 1.5
shoot qorvix-linux-2x zh_CN.UTF-8 2

# One shot per display language, in the order of the languages' tables.
languages=(zh_CN zh_TW en_US ru_RU es_ES pt_BR de_DE ja_JP fr_FR ko_KR)
shots=()
for locale in "${languages[@]}"; do
  shoot "qorvix-linux-$locale" "$locale.UTF-8" 1
  shots+=(-label "${locale/_/-}" "$out/qorvix-linux-$locale.png")
done
montage -define png:exclude-chunks=date,time "${shots[@]}" -tile 5x -geometry +6+6 -pointsize 14 "$out/qorvix-linux-languages.png"
echo "screenshots-linux: $out/qorvix-linux-languages.png"
