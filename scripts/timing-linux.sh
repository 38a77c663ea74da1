#!/usr/bin/env bash
# Start-up timing of the Linux program (a benchmark, not a test): process
# start to first frame, in one hyperfine run under one Xvfb, of
#  - a bare Qt 6 Widgets window (bench/linux/bare_window_linux.cpp): no texts,
#    no accounts, what any Qt window pays;
#  - the fair floor (bench/linux/floor_window_linux.cpp): Qorvix's own window
#    with its texts and font in the locale's language, filled with the same
#    three accounts held in memory, without looking for Steam or reading its
#    files;
#  - qorvix against a simulated native Steam with those three accounts;
# the floor and qorvix in Chinese (zh_CN.UTF-8) and in English (en_US.UTF-8),
# all from the linux-marks preset, whose programs end after their first frame.
# It prints qorvix's ratio to the bare window and to the floor in each
# language, and where the difference goes. The goals: qorvix within 1.1x of the
# floor in both languages. Beside them, the whole run of a switch from a
# shortcut (`qorvix --account NAME`, no window, Steam not running: the account
# saved and the stand-in `steam`, /bin/true, started), which must end before
# the window's first frame would have come: Steam is asked to end sooner than
# that.
# Usage: scripts/timing-linux.sh [runs]     (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_linux.sh
runs=${1:-30}
build=build/linux-marks

bash scripts/install-deps.sh </dev/null >/dev/null
cmake --preset linux-marks >/dev/null
cmake --build --preset linux-marks --target qorvix bare_window floor_window >/dev/null
home=$PWD/$build/timing-home
linux_demo_home "$home" /bin/true  # the stand-in Steam does nothing
export XDG_RUNTIME_DIR=$PWD/$build/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
trap stop_xvfb EXIT
export QT_QPA_PLATFORM=xcb
unset LANGUAGE LC_ALL LC_MESSAGES
json=$build/timing.json
zh="env HOME=$home LANG=zh_CN.UTF-8"
en="env HOME=$home LANG=en_US.UTF-8"
hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$json" \
  -n "bare Qt window" "$zh $build/bare_window" \
  -n "floor zh" "$zh $build/floor_window" \
  -n "qorvix zh" "$zh $build/qorvix" \
  -n "floor en" "$en $build/floor_window" \
  -n "qorvix en" "$en $build/qorvix" \
  -n "qorvix --account" "$zh PATH=$home/bin:/usr/bin:/bin $build/qorvix --account lin_xiaoyu"
python3 - "$json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ms = {name: r["median"] * 1000 for name, r in results.items()}
runs = len(results["qorvix zh"]["times"])
bare = ms["bare Qt window"]
print(f"first frame, median of {runs} runs: bare Qt window {bare:.1f} ms")
ok = True
for language, name in (("zh", "Chinese"), ("en", "English")):
    floor, qorvix = ms[f"floor {language}"], ms[f"qorvix {language}"]
    to_floor = qorvix / floor
    ok = ok and to_floor <= 1.1
    print(f"  {name}: floor {floor:.1f} ms, qorvix {qorvix:.1f} ms; "
          f"qorvix to the bare window {qorvix / bare:.2f}, to the floor {to_floor:.2f} (goal: at most 1.10)")
print("where the time goes, medians:")
print(f"  the window, its texts and accounts (floor en - bare): {ms['floor en'] - bare:+.1f} ms")
print(f"  Chinese over English, the locale and the CJK font's fallback (floor zh - floor en): "
      f"{ms['floor zh'] - ms['floor en']:+.1f} ms")
for language in ("zh", "en"):
    print(f"  Steam's files and the switch's set-up, {language} (qorvix - floor): "
          f"{ms[f'qorvix {language}'] - ms[f'floor {language}']:+.1f} ms")
shortcut = ms["qorvix --account"]
print(f"qorvix --account, whole run, median: {shortcut:.1f} ms "
      f"(goal: below qorvix's first frame, {ms['qorvix zh']:.1f} ms)")
sys.exit(0 if ok and shortcut < ms["qorvix zh"] else 1)
PY
