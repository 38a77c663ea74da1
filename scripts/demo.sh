#!/usr/bin/env bash
# The demo command: builds Qorvix and runs it under Wine against a simulated
# Steam: a private prefix whose HKCU\Software\Valve\Steam points at C:\DemoSteam,
# which holds a login file with three remembered accounts and our stand-in
# steam.exe (it shows which account it was started for).
# On a desktop the window opens there and the demo lasts until it is closed.
# Without a display it runs under Xvfb, saves a screenshot and closes.
#   scripts/demo.sh [SCREENSHOT.png]     (default build/demo/qorvix.png)
# With --linux it shows the Linux program instead (preset linux, Qt 6) against
# a simulated native Steam: a fake home (build/demo-linux/home) with the same
# three accounts in ~/.local/share/Steam, ~/.steam/registry.vdf and our
# stand-in `steam` first in PATH.
#   scripts/demo.sh --linux [SCREENSHOT.png]   (default build/demo-linux/qorvix.png)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_wine.sh
source scripts/lib_linux.sh

if [ "${1:-}" = --linux ]; then
  shot=$(realpath -m "${2:-build/demo-linux/qorvix.png}")
  bash scripts/install-deps.sh </dev/null
  cmake --preset linux >/dev/null </dev/null
  cmake --build --preset linux --target qorvix steam_standin </dev/null
  home=$PWD/build/demo-linux/home
  linux_demo_home "$home" build/linux/linux_fakes/steam
  trap 'kill "${QORVIX_PID:-}" 2>/dev/null || true; pkill_standin; stop_xvfb' EXIT
  # The stand-in Steam a switch starts runs for two minutes, as Steam would
  # stay: the demo ends it by the pid it wrote.
  pkill_standin() {
    local pid
    pid=$(cat "$home/.steam/steam.pid" 2>/dev/null) || return 0
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = steam ] && kill "$pid" 2>/dev/null || true
  }
  headless=yes
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then headless=no; else start_xvfb; fi
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$PWD/build/demo-linux/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  fi
  echo "demo: starting the Linux Qorvix on $DISPLAY (LANG=${QORVIX_DEMO_LANG:-$LANG})"
  linux_window "$home" "${QORVIX_DEMO_LANG:-$LANG}"
  sleep 0.5  # the first paint
  mkdir -p "$(dirname "$shot")"
  import -window "$QORVIX_WINDOW" "$shot" 2>/dev/null || import -window root "$shot"
  echo "demo: screenshot saved to $shot"
  if [ "$headless" = yes ]; then
    kill "$QORVIX_PID" 2>/dev/null || true
    wait "$QORVIX_PID" 2>/dev/null || true
    echo "demo: no display, so the demo closed itself after the screenshot"
  else
    echo "demo: pick an account and press 启动 (Start): the stand-in Steam logs what it was started with."
    wait "$QORVIX_PID" || true
    if [ -s "$home/standin.log" ]; then
      echo "demo: the stand-in Steam was started; its log ($home/standin.log):"
      cut -f1,5- "$home/standin.log" | sed 's/^/  /'
    fi
  fi
  exit 0
fi

shot=$(realpath -m "${1:-build/demo/qorvix.png}")

bash scripts/install-deps.sh </dev/null
cmake --preset mingw >/dev/null </dev/null
cmake --build --preset mingw --target qorvix steam </dev/null

cleanup() {
  timeout 30 wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT

headless=yes
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then headless=no; else start_xvfb; fi
demo_prefix "$PWD/build/demo/wpfx" build/mingw/fakes/steam.exe
warm_wineserver

echo "demo: starting Qorvix on $DISPLAY"
QORVIX_STANDIN_SHOW=1 QORVIX_STANDIN_LOG='C:\DemoSteam\standin.log' \
  wine build/mingw/qorvix.exe </dev/null >/dev/null 2>&1 &
app=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Qorvix V[0-9.]*$' | head -n1) || {
  echo "demo: the Qorvix window did not appear" >&2
  exit 1
}
sleep 1  # the fade-in and the first paint
mkdir -p "$(dirname "$shot")"
import -window "$window" "$shot" 2>/dev/null || import -window root "$shot"
echo "demo: screenshot saved to $shot"

if [ "$headless" = yes ]; then
  # A polite close (WM_CLOSE), as the window's close button does.
  timeout 30 wine taskkill /im qorvix.exe </dev/null >/dev/null 2>&1 || true
  timeout 30 tail --pid="$app" -f /dev/null || kill "$app" 2>/dev/null || true
  echo "demo: no display, so the demo closed itself after the screenshot"
else
  echo "demo: pick an account and press 启动: the stand-in Steam says which account it was started for."
  wait "$app" || true
  # Leave the stand-in's window up until the user closes it.
  timeout 600 wineserver -w || true
fi
