#!/usr/bin/env bash
# Start-up timing of the Linux program (a benchmark, not a test): process
# start to first frame, under one Xvfb, of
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
# Every program runs on a private session bus with its accessibility bus, as
# on a desktop; the English window runs once more with the accessibility
# bridge on (as a screen reader asks for it), to tell what the bridge costs.
# A 2-core virtual machine is fast and slow by turns, for seconds at a time,
# which a run of one program after another would take for a difference
# between the programs. So the runs are split into many short rounds (5 runs a
# program), each round in another order of the programs; the medians are taken
# over all rounds, and the ratios over the odd and over the even rounds are
# printed beside them, to show how steady they are.
# Usage: scripts/timing-linux.sh [runs] [runs a round]     (default 120 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_linux.sh
runs=${1:-120}
per_round=${2:-5}
[[ $runs =~ ^[1-9][0-9]*$ && $per_round =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [runs] [runs a round]" >&2; exit 2; }
rounds=$(((runs + per_round - 1) / per_round))
build=build/linux-marks

bash scripts/install-deps.sh </dev/null >/dev/null
cmake --preset linux-marks >/dev/null
cmake --build --preset linux-marks --target qorvix bare_window floor_window >/dev/null
home=$PWD/$build/timing-home
linux_demo_home "$home" /bin/true  # the stand-in Steam does nothing
export XDG_RUNTIME_DIR=$PWD/$build/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bus_pid=""
finish() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  stop_xvfb
}
trap finish EXIT
start_xvfb
# The session bus, and on it the accessibility bus, running before any
# program starts as a desktop session has them (started by D-Bus activation,
# ended with the session bus). A program that found no accessibility bus
# would ask for it and draw its first frame before the answer.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
bus_pid=${bus##*$'\n'}
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_QPA_PLATFORM=xcb
unset LANGUAGE LC_ALL LC_MESSAGES QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
zh="env HOME=$home LANG=zh_CN.UTF-8"
en="env HOME=$home LANG=en_US.UTF-8"
reader="env HOME=$home LANG=en_US.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
names=("bare Qt window" "floor zh" "qorvix zh" "floor en" "qorvix en"
  "floor en, screen reader" "qorvix en, screen reader" "qorvix --account")
environments=("$zh" "$zh" "$zh" "$en" "$en" "$reader" "$reader" "$zh PATH=$home/bin:/usr/bin:/bin")
programs=("$build/bare_window" "$build/floor_window" "$build/qorvix" "$build/floor_window" "$build/qorvix"
  "$build/floor_window" "$build/qorvix" "$build/qorvix --account lin_xiaoyu")
count=${#names[@]}
commands=()
for ((i = 0; i < count; i++)); do commands+=("${environments[i]} ${programs[i]}"); done
for ((round = 0; round < rounds; round++)); do
  arguments=()
  for ((i = 0; i < count; i++)); do
    k=$(((i + round * 3) % count))  # a rotation a round: each program runs early and late
    arguments+=(-n "${names[k]}" "${commands[k]}")
  done
  hyperfine --shell=none --style none --warmup 1 --runs "$per_round" \
    --export-json "$build/timing-$round.json" "${arguments[@]}" >/dev/null 2>"$build/timing.log" ||
    { cat "$build/timing.log" >&2; exit 1; }
done
# The instructions each program runs, counted by callgrind: the same whatever
# else the machine does, so they tell small differences that the times blur.
# The program's own process only (not a process it starts, the buses or the
# X server).
: >"$build/instructions.txt"
if command -v valgrind >/dev/null; then
  for ((i = 0; i < count; i++)); do
    # shellcheck disable=SC2086  # the environment and program words split on purpose
    ${environments[i]} valgrind --tool=callgrind --child-silent-after-fork=yes --callgrind-out-file=/dev/null --log-file="$build/callgrind.log" \
      ${programs[i]} >/dev/null
    printf '%s\t%s\n' "${names[i]}" "$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$build/callgrind.log")" \
      >>"$build/instructions.txt"
  done
fi
python3 - "$build" "$rounds" <<'PY'
import json, statistics, sys
build, rounds = sys.argv[1], int(sys.argv[2])
instructions = {}
for line in open(f"{build}/instructions.txt"):
    name, _, count = line.rstrip("\n").partition("\t")
    instructions[name] = int(count)
by_round = [{x["command"]: x["times"] for x in json.load(open(f"{build}/timing-{r}.json"))["results"]}
            for r in range(rounds)]
times = {name: [t for r in by_round for t in r[name]] for name in by_round[0]}


def half(parity, name):
    """The median of NAME over the odd (parity 0) or the even rounds, in ms."""
    return statistics.median(t for r in by_round[parity::2] for t in r[name]) * 1000


ms = {name: statistics.median(t) * 1000 for name, t in times.items()}
runs = len(times["qorvix zh"])
bare = ms["bare Qt window"]
print(f"first frame, median of {runs} runs in {rounds} rounds: bare Qt window {bare:.1f} ms")
ok = True
for language, name in (("zh", "Chinese"), ("en", "English"), ("en, screen reader", "English, screen reader on")):
    floor, qorvix = ms[f"floor {language}"], ms[f"qorvix {language}"]
    to_floor = qorvix / floor
    goal = "screen reader" not in language
    ok = ok and (to_floor <= 1.1 or not goal)
    halves = ", ".join(f"{half(parity, f'qorvix {language}') / half(parity, f'floor {language}'):.2f}"
                       for parity in (0, 1))
    print(f"  {name}: floor {floor:.1f} ms, qorvix {qorvix:.1f} ms; qorvix to the bare window {qorvix / bare:.2f}, "
          f"to the floor {to_floor:.2f}{' (goal: at most 1.10)' if goal else ''}; odd and even rounds {halves}")


def difference(more, less):
    """MORE's median less LESS's, and so for their instructions when counted."""
    text = f"{ms[more] - ms[less]:+.1f} ms"
    if more in instructions and less in instructions:
        text += f", {(instructions[more] - instructions[less]) / 1e6:+.2f} M instructions"
        text += f" ({instructions[more] / instructions[less] - 1:+.1%})"
    return text


if instructions:
    print("instructions to the first frame (callgrind, the program's own process): "
          + ", ".join(f"{name} {count / 1e6:.2f} M" for name, count in instructions.items()))
else:
    print("instructions not counted: valgrind is not installed")
print("where the time goes, medians:")
print(f"  the window, its texts and accounts (floor en - bare): {difference('floor en', 'bare Qt window')}")
print(f"  Chinese over English, the locale and the CJK font's fallback (floor zh - floor en): "
      f"{difference('floor zh', 'floor en')}")
print(f"  the accessibility bridge, to the first frame (floor en with a screen reader - floor en): "
      f"{difference('floor en, screen reader', 'floor en')}")
for language in ("zh", "en"):
    print(f"  Steam's files and the switch's set-up, {language} (qorvix - floor): "
          f"{difference(f'qorvix {language}', f'floor {language}')}")
shortcut = ms["qorvix --account"]
print(f"qorvix --account, whole run, median: {shortcut:.1f} ms "
      f"(goal: below qorvix's first frame, {ms['qorvix zh']:.1f} ms)")
sys.exit(0 if ok and shortcut < ms["qorvix zh"] else 1)
PY
