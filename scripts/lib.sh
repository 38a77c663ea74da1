# Shared by the harness scripts of both editions (sourced, not run): the
# sources' folder and private X servers. What only the Wine side uses is in
# scripts/lib_wine.sh, what only the Linux side uses in scripts/lib_linux.sh;
# each sources this file.

QORVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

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

# screenshot_prelude DIR PRESET TARGET...: what both screenshot scripts do
# before their first shot: `out` set to DIR made absolute (created), what the
# build needs installed, PRESET configured and its TARGETs built.
screenshot_prelude() {
  out=$(realpath -m "$1")
  local preset=$2
  shift 2
  mkdir -p "$out"
  bash "$QORVIX_ROOT/scripts/install-deps.sh" </dev/null
  cmake --preset "$preset" >/dev/null </dev/null
  cmake --build --preset "$preset" --target "$@" </dev/null
}
