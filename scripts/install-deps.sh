#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 / Ubuntu, and the
# zh_CN.UTF-8 locale that gives Wine the ANSI code page 936. Quick when all is
# there: one dpkg-query, no apt-get call.
set -euo pipefail

# Alternatives are separated by '|': the first one the archive has is installed.
packages=(
  cmake make g++ clang "libclang-rt-14-dev|libclang-rt-dev|libclang-common-14-dev"
  g++-mingw-w64-x86-64 wine wine64 xvfb xdotool x11-utils imagemagick fonts-wqy-microhei
  nlohmann-json3-dev libbenchmark-dev googletest libgtest-dev libgmock-dev hyperfine
  locales tzdata python3 git file binutils
  "clang-format-14|clang-format"  # scripts/check-format.sh: .clang-format is tuned to version 14
)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "install-deps: need root (or sudo) for: $*" >&2; return 1
  fi
}

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" = "ii " ]
}

missing=()
for entry in "${packages[@]}"; do
  IFS='|' read -r -a choices <<<"$entry"
  have=no
  for p in "${choices[@]}"; do installed "$p" && { have=yes; break; }; done
  [ $have = yes ] || missing+=("$entry")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "install-deps: installing ${missing[*]}"
  as_root apt-get update -q
  wanted=()
  for entry in "${missing[@]}"; do
    IFS='|' read -r -a choices <<<"$entry"
    pick=""
    for p in "${choices[@]}"; do
      if apt-cache show "$p" >/dev/null 2>&1; then pick=$p; break; fi
    done
    wanted+=("${pick:-${choices[0]}}")
  done
  # Recommended packages stay on: Wine loads freetype and several X libraries
  # at run time, and Debian lists those as recommendations only.
  as_root apt-get install -y -q "${wanted[@]}" </dev/null
fi

# Wine takes code page 936 from the locale only when glibc has it generated.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "install-deps: generating the zh_CN.UTF-8 locale"
  as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

# npm, for the workflow checker of the test command (scripts/check-release.sh).
# A Node.js from elsewhere may bring its own npm: only a missing one is installed.
if ! command -v npm >/dev/null; then
  echo "install-deps: installing nodejs npm"
  as_root apt-get update -q
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get install -y -q nodejs npm </dev/null
fi
