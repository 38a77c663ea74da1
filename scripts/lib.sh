# Shared by the harness scripts (sourced, not run).
# Every Wine call runs with code page 936 (zh_CN locale), no debug output and
# no Mono/Gecko installers.

QORVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LANG=zh_CN.UTF-8
unset LC_ALL
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# launch_xvfb: starts one Xvfb on a display that the server itself picks and
# holds (-displayfd: no guessing from lock files, so two runs on one machine
# never share a server), prints its display (":N") once it answers, and adds
# its pid to XVFB_PIDS. Fails when the server does not come up within 10 s.
XVFB_PIDS=()
launch_xvfb() {
  local number pid i
  number=$(mktemp "${TMPDIR:-/tmp}/qorvix-xvfb.XXXXXX") || return 1
  # -noreset: by default the server resets whenever its last client leaves
  # (the readiness probe below, the accessibility bus's launcher), and a
  # program that connects during the reset is refused.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
  pid=$!
  XVFB_PIDS+=("$pid")
  for i in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    # Xvfb writes the number once it accepts connections.
    if [ -s "$number" ] && xdpyinfo -display ":$(head -n1 "$number")" >/dev/null 2>&1; then
      echo ":$(head -n1 "$number")"
      rm -f "$number"
      return 0
    fi
    sleep 0.05
  done
  rm -f "$number"
  kill "$pid" 2>/dev/null || true
  echo "Xvfb did not start" >&2
  return 1
}

# start_xvfb [VAR]: one more Xvfb for this script, its display exported as VAR
# (DISPLAY when not given); stop_xvfb ends every server this script started.
# launch_xvfb runs in this shell (not in $(...)) so that its pid stays in
# XVFB_PIDS.
start_xvfb() {
  local var=${1:-DISPLAY} out
  out=$(mktemp "${TMPDIR:-/tmp}/qorvix-display.XXXXXX") || return 1
  launch_xvfb >"$out" || { rm -f "$out"; return 1; }
  printf -v "$var" '%s' "$(cat "$out")"
  export "${var?}"
  rm -f "$out"
}

stop_xvfb() {
  local pid
  for pid in "${XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  XVFB_PIDS=()
}

# Starts the prefix's wineserver for good and lets the first wine call start
# services.exe outside ctest: otherwise services.exe holds ctest's output pipe
# and every test waits seconds for it.
warm_wineserver() {
  wineserver -p
  timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The Windows tests' workers: w0 and w1, each a Wine prefix (a copy of the
# template prefix, build/mingw/wpfx-<worker>) and an X server of its own.
# ctest hands each case one of them (the resource spec that start_wine_workers
# writes: ctest --resource-spec-file); tests/wine/worker.sh runs the case
# there. build/mingw/wpfx, outside the workers, is where ctest lists the cases.
WINE_WORKERS=(w0 w1)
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

# linux_demo_home HOME STEAM_STANDIN: makes HOME a Linux user's home with a
# native Steam for the Linux program: ~/.local/share/Steam holding the demo's
# login file (tests/fixtures/demo/loginusers.vdf), ~/.steam/root and
# ~/.steam/steam linking to it, ~/.steam/registry.vdf with Steam's values, and
# HOME/bin/steam, the stand-in (put HOME/bin first in PATH). Anything there
# before is replaced.
linux_demo_home() {
  local home=$1 standin=$2
  rm -rf "$home"
  mkdir -p "$home/.local/share/Steam/config" "$home/.steam" "$home/bin"
  cp "$QORVIX_ROOT/tests/fixtures/demo/loginusers.vdf" "$home/.local/share/Steam/config/loginusers.vdf"
  ln -s ../.local/share/Steam "$home/.steam/root"
  ln -s ../.local/share/Steam "$home/.steam/steam"
  printf '%s\n' '"Registry"' '{' '	"HKCU"' '	{' '		"Software"' '		{' '			"Valve"' '			{' \
    '				"Steam"' '				{' '					"language"		"schinese"' '					"AutoLoginUser"		"player_one"' \
    '				}' '			}' '		}' '	}' '}' >"$home/.steam/registry.vdf"
  cp "$standin" "$home/bin/steam"
}

# linux_window HOME LOCALE [ARGS...]: starts the Linux program (build/linux/qorvix)
# in HOME under LOCALE in the background, sets QORVIX_PID and QORVIX_WINDOW (the
# X window of its main window) once the window shows. The stand-in logs to
# HOME/standin.log. Needs DISPLAY and XDG_RUNTIME_DIR.
linux_window() {
  local home=$1 locale=$2
  shift 2
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES HOME="$home" LANG="$locale" PATH="$home/bin:$PATH" \
    QORVIX_STANDIN_LOG="$home/standin.log" "$QORVIX_ROOT/build/linux/qorvix" "$@" </dev/null >/dev/null 2>&1 &
  QORVIX_PID=$!
  QORVIX_WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --pid "$QORVIX_PID" --name '^Qorvix V[0-9.]*$' |
    head -n1) || {
    echo "the Qorvix window did not appear" >&2
    return 1
  }
}
