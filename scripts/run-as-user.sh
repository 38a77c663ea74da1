# Sourced, with the script's arguments, by the commands that build into build/
# (demo, test, release, screenshots, timing) before they make anything:
#   source scripts/run-as-user.sh "$@"
# Run as yourself, they call sudo on their own where they must
# (scripts/install-deps.sh, for a missing package). Run as root through sudo,
# the command runs as a child, and when it ends (or is interrupted) build/ and
# dist/ are given back to the user who called sudo, so that a later run as
# that user can write them. Root itself (a container, a CI image) runs as it
# is. A build/ or dist/ the caller cannot write stops the run with a message.
qorvix_entry_script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "$0")"
qorvix_sources="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "$(id -u)" = 0 ] && [ "${SUDO_UID:-0}" != 0 ] && [ -z "${QORVIX_UNDER_SUDO:-}" ] &&
   [ "$(stat -c %u "$qorvix_sources")" = "$SUDO_UID" ]; then
  give_back_to_sudo_user() {
    local folder
    for folder in "$qorvix_sources/build" "$qorvix_sources/dist"; do
      [ -e "$folder" ] && chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$folder"
    done
    return 0
  }
  trap give_back_to_sudo_user EXIT
  QORVIX_UNDER_SUDO=1 bash "$qorvix_entry_script" "$@"
  exit
fi

for qorvix_folder in build dist; do
  if [ -e "$qorvix_sources/$qorvix_folder" ] && [ "$(id -u)" != 0 ] &&
     [ -n "$(find "$qorvix_sources/$qorvix_folder" -maxdepth 2 ! -writable -print -quit 2>/dev/null)" ]; then
    echo "$(basename "$0"): $qorvix_sources/$qorvix_folder is not yours to write (made by root?)." >&2
    echo "$(basename "$0"): give it back with  sudo chown -R $(id -un): $qorvix_sources/$qorvix_folder" >&2
    echo "$(basename "$0"): (or remove it: sudo rm -rf $qorvix_sources/$qorvix_folder), then run this again." >&2
    exit 2
  fi
done
unset qorvix_folder
