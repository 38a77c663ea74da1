# Sourced by the release scripts, in the sources' folder, before they build:
#   release_preamble NAME
# installs what the build needs, sets and exports SOURCE_DATE_EPOCH
# (scripts/source-date-epoch.sh: every time a release packs comes from it)
# and sets `version` (scripts/version.sh). NAME opens its messages.
release_preamble() {
  bash scripts/install-deps.sh </dev/null
  SOURCE_DATE_EPOCH=$(bash scripts/source-date-epoch.sh) || { echo "$1: no build time" >&2; exit 1; }
  export SOURCE_DATE_EPOCH
  version=$(bash scripts/version.sh)
}
