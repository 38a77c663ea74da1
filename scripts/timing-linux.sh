#!/usr/bin/env bash
# Start-up timing of the Linux program (a benchmark, not a test): process
# start to first frame of qorvix (against a simulated native Steam with three
# accounts) and of a bare Qt 6 Widgets window, under the same Xvfb, with
# hyperfine; both from the linux-marks preset, whose programs end after their
# first frame. The goal: qorvix within 1.5x of the bare window. Beside them,
# the whole run of a switch from a shortcut (`qorvix --account NAME`, no
# window, Steam not running: the account saved and the stand-in `steam`,
# /bin/true, started), which must end before the window's first frame would
# have come: Steam is asked to end sooner than that.
# Usage: scripts/timing-linux.sh [runs]     (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib.sh
runs=${1:-30}
build=build/linux-marks

bash scripts/install-deps.sh </dev/null >/dev/null
cmake --preset linux-marks >/dev/null
cmake --build --preset linux-marks --target qorvix bare_window >/dev/null
home=$PWD/$build/timing-home
linux_demo_home "$home" /bin/true  # the stand-in Steam does nothing
export XDG_RUNTIME_DIR=$PWD/$build/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
trap stop_xvfb EXIT
export QT_QPA_PLATFORM=xcb
json=$build/timing.json
hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$json" \
  -n "bare Qt window" "$build/bare_window" \
  -n "qorvix" "env HOME=$home LANG=zh_CN.UTF-8 $build/qorvix" \
  -n "qorvix --account" "env HOME=$home LANG=zh_CN.UTF-8 PATH=$home/bin:/usr/bin:/bin $build/qorvix --account lin_xiaoyu"
python3 - "$json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
bare, qorvix = results["bare Qt window"], results["qorvix"]
ratio = qorvix["median"] / bare["median"]
print(f"first frame, median of {len(qorvix['times'])} runs: bare Qt window {bare['median']*1000:.1f} ms, "
      f"qorvix {qorvix['median']*1000:.1f} ms, ratio {ratio:.2f} (goal: at most 1.5)")
shortcut = results["qorvix --account"]
print(f"qorvix --account, whole run, median: {shortcut['median']*1000:.1f} ms "
      f"(goal: below qorvix's first frame, {qorvix['median']*1000:.1f} ms)")
sys.exit(0 if ratio <= 1.5 and shortcut["median"] < qorvix["median"] else 1)
PY
