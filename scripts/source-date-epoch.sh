#!/usr/bin/env bash
# Prints the time that every release build and package takes as its own:
# SOURCE_DATE_EPOCH when it is set, otherwise the last commit's time of the
# sources' checkout. Outside a git checkout, with no SOURCE_DATE_EPOCH, it
# fails: no time is made up. The release scripts, the release checks and the
# packers (scripts/release_common.py) all take it from here.
set -euo pipefail
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || {
    echo "source-date-epoch: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH is not a number of seconds" >&2
    exit 1
  }
  echo "$SOURCE_DATE_EPOCH"
elif ! git -C "$(dirname "$0")/.." log -1 --format=%ct 2>/dev/null; then
  echo "source-date-epoch: not a git checkout; set SOURCE_DATE_EPOCH (the last commit's time)" >&2
  exit 1
fi
