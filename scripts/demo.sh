#!/usr/bin/env bash
# The demo command: builds Qorvix and runs it under Wine against a simulated
# Steam: a private prefix whose HKCU\Software\Valve\Steam points at C:\DemoSteam,
# which holds a login file with three remembered accounts and our stand-in
# steam.exe (it shows which account it was started for).
# On a desktop the window opens there and the demo lasts until it is closed.
# Without a display it runs under Xvfb, saves a screenshot and closes.
#   scripts/demo.sh [SCREENSHOT.png]     (default build/demo/qorvix.png)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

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
