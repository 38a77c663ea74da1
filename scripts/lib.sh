# Shared by the harness scripts (sourced, not run).
# Every Wine call runs with code page 936 (zh_CN locale), no debug output and
# no Mono/Gecko installers.

QORVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export LANG=zh_CN.UTF-8
unset LC_ALL
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Starts Xvfb on the first free display from :90 upwards and exports DISPLAY.
# Sets XVFB_PID; stop_xvfb ends it.
start_xvfb() {
  local d
  for d in $(seq 90 160); do
    [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] && continue
    Xvfb ":$d" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
      if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi
      if xdpyinfo -display ":$d" >/dev/null 2>&1; then
        export DISPLAY=":$d"
        return 0
      fi
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "no free X display for Xvfb" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

# Starts the prefix's wineserver for good and lets the first wine call start
# services.exe outside ctest: otherwise services.exe holds ctest's output pipe
# and every test waits seconds for it.
warm_wineserver() {
  wineserver -p
  timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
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
