#!/usr/bin/env bash
# Makes the Linux program's screenshots in docs/: the window at 1.0x, 1.5x and
# 2x scaling (QT_SCALE_FACTOR, as a desktop's scaling sets it), one per display
# language (the locale, LANG), and their montage, docs/qorvix-linux-languages.png,
# the Linux twin of docs/qorvix-languages.png. Under Xvfb with no window
# manager: the shots show the window's client area, without a desktop's frame.
# Not part of the test command.
#   scripts/screenshots-linux.sh [OUTDIR]     (default docs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
out=$(realpath -m "${1:-docs}")
mkdir -p "$out"

bash scripts/install-deps.sh </dev/null
cmake --preset linux >/dev/null </dev/null
cmake --build --preset linux --target qorvix steam_standin </dev/null

home=$PWD/build/screenshots-linux/home
linux_demo_home "$home" build/linux/linux_fakes/steam
export XDG_RUNTIME_DIR=$PWD/build/screenshots-linux/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
trap 'kill "${QORVIX_PID:-}" 2>/dev/null || true; stop_xvfb' EXIT
start_xvfb
# Dates as at UTC, whatever the machine's zone.
export TZ=UTC

shoot() {  # NAME LOCALE SCALE
  QT_SCALE_FACTOR=$3 linux_window "$home" "$2"
  sleep 0.5  # the first paint
  import -define png:exclude-chunks=date,time -window "$QORVIX_WINDOW" "$out/$1.png"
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
