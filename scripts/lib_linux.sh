# The Linux side of the harness (sourced, not run): a user's home with a
# simulated native Steam, the Linux program's window started in it. Sources
# scripts/lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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
