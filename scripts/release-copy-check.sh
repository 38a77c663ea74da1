# Sourced by the two reproducible-release checks (check-release.sh,
# check-release-linux.sh), in the sources' folder: the build time and version
# they share with the release scripts, and the release built again from a copy
# of the sources in another folder, compared with the test command's build.
#   release_copy_check_begin NAME
#     sets `status` (0), `fail MESSAGE...` (prints, sets status 1), exports
#     SOURCE_DATE_EPOCH (scripts/source-date-epoch.sh), sets `version`.
#   release_in_copy WORK RELEASE_SCRIPT [TAR_OPTION...]
#     copies the working tree as it is (committed or not, without build/ and
#     dist/, and what the tar options leave out) to WORK/elsewhere/qorvix, set
#     as `copy`, and runs the release script there (its log in WORK/release.log).
#   same_bytes WHAT OURS COPYS: OURS and the copy's COPYS hold the same bytes.
release_copy_check_begin() {
  check_name=$1
  status=0
  SOURCE_DATE_EPOCH=$(bash scripts/source-date-epoch.sh) || exit 1
  export SOURCE_DATE_EPOCH
  version=$(bash scripts/version.sh) || exit 1
}
fail() { echo "$check_name: $*"; status=1; }

release_in_copy() {
  local work=$1 script=$2
  shift 2
  copy=$work/elsewhere/qorvix
  rm -rf "$work"
  mkdir -p "$copy"
  tar --exclude=./build --exclude=./dist "$@" -cf - . | tar -xf - -C "$copy"
  if ! bash "$copy/scripts/$script" >"$work/release.log" 2>&1; then
    tail -n 30 "$work/release.log"
    fail "$script failed in $copy"
  fi
}

same_bytes() {
  if cmp "$2" "$3"; then
    echo "$check_name: $1 from two folders: same bytes, sha256 $(sha256sum <"$2" | cut -c1-64)"
  else
    fail "the $1 differs between $2 and $3"
  fi
}
