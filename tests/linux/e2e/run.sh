#!/usr/bin/env bash
# tests/linux/e2e/run.sh QORVIX STANDIN_STEAM [unittest arguments...]
# Runs the Linux program's end-to-end tests (drive.py) under a private X
# server and a private session bus, with Debian's python3 and its pyatspi.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/lib.sh"
export QORVIX_E2E_PROGRAM=$(realpath "${1:?usage: run.sh QORVIX STANDIN_STEAM}")
export QORVIX_E2E_STANDIN=$(realpath "${2:?usage: run.sh QORVIX STANDIN_STEAM}")
shift 2
work=$(mktemp -d /tmp/qorvix-e2e.XXXXXX)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb
# Qt wants a private runtime folder; the session bus and the accessibility
# bus are started by dbus-run-session and D-Bus activation.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QORVIX_E2E_WORK=$work
# The buses' chatter is left out; the tests' own report stays.
dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning "$here/drive.py" "$@" \
  2> >(grep -v -e 'Failed to set fd limit' -e 'dbus-daemon\[' -e 'SpiRegistry daemon' -e 'Activating service' \
         -e 'Successfully activated' >&2 || true)
