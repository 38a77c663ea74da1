#!/usr/bin/env bash
# tests/linux/run_as_user_test.sh
# scripts/run-as-user.sh, which the demo, test, release, screenshot and timing
# commands source first, in a checkout of an ordinary user (nobody here):
#  - run through sudo (root, with SUDO_UID and SUDO_GID of that user), a
#    command still runs, as root, with its arguments, and its build/ and
#    dist/ belong to the user afterwards, also when it failed;
#  - run by the user, a command whose build/ root made stops before it makes
#    anything and says how to give the folder back;
#  - run by root itself, nothing is handed over.
# It takes root to be root and another user; as anyone else it skips.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
if [ "$(id -u)" != 0 ]; then
  printf '%s:%s: Skipped\n%s\n[  SKIPPED ]\n' "$0" "$LINENO" \
    "acting as sudo and as another user needs root; as $(id -un) nothing here can be asserted"
  exit 0
fi
# The test command itself may run under sudo (CI does): its marker must not
# reach the cases.
unset QORVIX_UNDER_SUDO
work=$(mktemp -d /tmp/qorvix-run-as-user.XXXXXX)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
user=65534 group=65534
as_user() { setpriv --reuid=$user --regid=$group --clear-groups env HOME=/tmp "$@"; }

# A checkout of the user's with a command that makes build/ and dist/ the way
# the real ones do, and fails when asked to.
checkout=$work/checkout
mkdir -p "$checkout/scripts"
cp "$source_root/scripts/run-as-user.sh" "$checkout/scripts/"
cat >"$checkout/scripts/make.sh" <<'MAKE'
#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
mkdir -p build/deep/er dist
touch build/deep/er/file dist/SHA256SUMS
echo "ran as $(id -u) with: $*"
[ "${1:-}" != fail ]
MAKE
chown -R $user:$group "$checkout"

owners() { find "$checkout/build" "$checkout/dist" -printf '%u:%g\n' | sort -u | tr '\n' ' '; }
# (arguments | exit status | owners of build/ and dist/ afterwards)
cases=(
  'one two|0|nobody:nogroup '
  'fail|1|nobody:nogroup '
)
for entry in "${cases[@]}"; do
  IFS='|' read -r args want_status want_owners <<<"$entry"
  rm -rf "$checkout/build" "$checkout/dist"
  # shellcheck disable=SC2086  # the arguments are words
  out=$(SUDO_USER=nobody SUDO_UID=$user SUDO_GID=$group bash "$checkout/scripts/make.sh" $args 2>&1)
  status=$?
  [ "$status" = "$want_status" ] || fail "under sudo, '$args': exit status $status, not $want_status"
  grep -qxF "ran as 0 with: $args" <<<"$out" || fail "under sudo, '$args': did not run as root with its arguments: $out"
  [ "$(owners)" = "$want_owners" ] || fail "under sudo, '$args': build/ and dist/ belong to $(owners)"
done

# The user meets a build/ that root made (an earlier run under sudo from
# before, or by hand): told what to do; nothing made.
rm -rf "$checkout/build" "$checkout/dist"
mkdir -p "$checkout/build/deep"
out=$(as_user bash "$checkout/scripts/make.sh" 2>&1)
status=$?
[ "$status" = 2 ] || fail "a root-owned build/: exit status $status, not 2"
grep -qF "sudo chown -R nobody: $checkout/build" <<<"$out" || fail "a root-owned build/: not told how to give it back: $out"
[ ! -e "$checkout/dist" ] || fail "a root-owned build/: the command ran on"
# As its owner, the user runs it.
chown -R $user:$group "$checkout/build"
out=$(as_user bash "$checkout/scripts/make.sh" 2>&1) || fail "the user's own build/: $out"

# Root itself (no sudo) in the user's checkout hands nothing over.
rm -rf "$checkout/build" "$checkout/dist"
env -u SUDO_USER -u SUDO_UID -u SUDO_GID bash "$checkout/scripts/make.sh" >/dev/null 2>&1 || fail "root itself: failed"
[ "$(owners)" = "root:root " ] || fail "root itself: build/ and dist/ belong to $(owners)"

if [ $failures -ne 0 ]; then
  echo "run_as_user_test: $failures failures"
  exit 1
fi
echo "run_as_user_test: under sudo the user keeps build/ and dist/; a root-owned build/ stops the user with a way out"
