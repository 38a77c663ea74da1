# The Wine side of the harness (sourced, not run): the Windows tests' workers,
# Wine prefixes, a simulated Steam in a prefix. Sources scripts/lib.sh.
# Every Wine call runs with code page 936 (zh_CN locale), no debug output and
# no Mono/Gecko installers.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

export LANG=zh_CN.UTF-8
unset LC_ALL
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Starts the prefix's wineserver for good and lets the first wine call start
# services.exe outside ctest: otherwise services.exe holds ctest's output pipe
# and every test waits seconds for it.
warm_wineserver() {
  wineserver -p
  timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The Windows tests' workers: w0, w1, ..., each a Wine prefix (a copy of the
# template prefix, build/mingw/wpfx-<worker>) and an X server of its own.
# ctest hands each case one of them (the resource spec that start_wine_workers
# writes: ctest --resource-spec-file); tests/wine/worker.sh runs the case
# there. build/mingw/wpfx, outside the workers, is where ctest lists the cases.
# QORVIX_WINE_WORKERS says how many (default 2: on two cores a third worker
# made the Wine cases no faster). The cases that time a wait run on one
# worker alone whatever the number (label "alone", tests/CMakeLists.txt).
WINE_WORKER_COUNT=${QORVIX_WINE_WORKERS:-2}
[[ $WINE_WORKER_COUNT =~ ^[1-9]$ ]] || {
  echo "lib_wine.sh: QORVIX_WINE_WORKERS=$WINE_WORKER_COUNT: want 1 to 9" >&2
  return 1
}
WINE_WORKERS=()
for ((i = 0; i < WINE_WORKER_COUNT; i++)); do WINE_WORKERS+=("w$i"); done
unset i
wine_prefixes() { echo build/mingw/wpfx "${WINE_WORKERS[@]/#/build/mingw/wpfx-}"; }

# make_wine_prefixes: each prefix afresh (scripts/wine-prefix.sh).
make_wine_prefixes() {
  local prefix
  for prefix in $(wine_prefixes); do
    bash "$QORVIX_ROOT/scripts/wine-prefix.sh" "$QORVIX_ROOT/$prefix" || return 1
  done
}

# start_wine_workers SPEC_FILE: an X server a worker, each prefix's wineserver
# started and warm; exports WINEPREFIX (the listing prefix) and, a worker,
# QORVIX_WORKER_<id>_PREFIX and QORVIX_WORKER_<id>_DISPLAY; writes ctest's
# resource spec to SPEC_FILE. Needs DISPLAY for the listing prefix.
start_wine_workers() {
  local spec=$1 worker prefix display_var entries=""
  export WINEPREFIX=$QORVIX_ROOT/build/mingw/wpfx
  warm_wineserver
  for worker in "${WINE_WORKERS[@]}"; do
    prefix=$QORVIX_ROOT/build/mingw/wpfx-$worker
    display_var=QORVIX_WORKER_${worker}_DISPLAY
    start_xvfb "$display_var" || return 1
    export "QORVIX_WORKER_${worker}_PREFIX=$prefix"
    echo "wine worker $worker: $prefix on ${!display_var}"
    WINEPREFIX=$prefix DISPLAY=${!display_var} warm_wineserver
    entries+="${entries:+, }{\"id\": \"$worker\", \"slots\": 1}"
  done
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": [%s]}]}\n' "$entries" >"$spec"
}

# stop_wine_workers: ends the wineserver of every prefix.
stop_wine_workers() {
  local prefix
  for prefix in $(wine_prefixes); do
    [ -d "$QORVIX_ROOT/$prefix" ] && WINEPREFIX=$QORVIX_ROOT/$prefix timeout 60 wineserver -k 2>/dev/null
  done
  return 0
}

# A Linux path as Wine sees it on drive Z:.
wine_path() {
  local p
  p=$(realpath -m "$1")
  printf 'Z:%s' "${p//\//\\}"
}

# demo_prefix PREFIX STEAM_EXE [REG_LINES]: makes PREFIX (scripts/wine-prefix.sh)
# a PC with a simulated Steam: HKCU\Software\Valve\Steam points at C:\DemoSteam,
# which holds the demo's login file (three remembered accounts,
# tests/fixtures/demo/loginusers.vdf) and STEAM_EXE, our stand-in steam.exe.
# REG_LINES, more lines of a .reg file (a DPI, a theme's colours), are imported
# with it. Leaves no wineserver running: settings read when a session starts
# (DPI, colours) take effect with the next wine call. Exports WINEPREFIX.
demo_prefix() {
  local prefix=$1 steam_exe=$2 extra=${3:-}
  bash "$QORVIX_ROOT/scripts/wine-prefix.sh" "$prefix" || return 1
  export WINEPREFIX=$prefix
  local steam=$WINEPREFIX/drive_c/DemoSteam
  mkdir -p "$steam/config"
  cp "$QORVIX_ROOT/tests/fixtures/demo/loginusers.vdf" "$steam/config/loginusers.vdf"
  cp "$steam_exe" "$steam/steam.exe"
  # Steam itself stores both paths with forward slashes.
  printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    '[-HKEY_CURRENT_USER\Software\Valve\Steam]' '' \
    '[HKEY_CURRENT_USER\Software\Valve\Steam]' \
    '"SteamPath"="c:/demosteam"' '"SteamExe"="c:/demosteam/steam.exe"' '"Language"="schinese"' '' "$extra" |
    iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/drive_c/demo-steam.reg"
  warm_wineserver
  timeout 60 wine regedit /S 'C:\demo-steam.reg' </dev/null >/dev/null 2>&1
  timeout 60 wineserver -k 2>/dev/null || true
}

