# Sourced by the release scripts, in the sources' folder, before they build:
#   release_preamble NAME
# installs what the build needs, sets and exports SOURCE_DATE_EPOCH (by
# default the last commit's time: every time a release packs comes from it)
# and sets `version` (scripts/version.sh). NAME opens its messages.
release_preamble() {
  bash scripts/install-deps.sh </dev/null
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
      echo "$1: not a git checkout; set SOURCE_DATE_EPOCH (the last commit's time)" >&2
      exit 1
    fi
  fi
  export SOURCE_DATE_EPOCH
  version=$(bash scripts/version.sh)
}
