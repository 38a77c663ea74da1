#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 or later / Ubuntu
# 24.04 or later (CMake 3.25), and the
# UTF-8 locales that give Wine the ANSI code pages the tests run under. Quick when all is
# there: one dpkg-query, no apt-get call.
set -euo pipefail

# Alternatives are separated by '|': the first one the archive has is installed.
packages=(
  cmake make g++ clang "libclang-rt-14-dev|libclang-rt-dev|libclang-common-14-dev"
  g++-mingw-w64-x86-64 wine wine64 xvfb xdotool x11-utils imagemagick fonts-wqy-microhei
  nlohmann-json3-dev libbenchmark-dev googletest libgtest-dev libgmock-dev hyperfine
  locales tzdata python3 git file binutils
  # scripts/wine-tests-under-load.sh keeps both cores busy while the tests run.
  stress-ng
  # The Wine prefix draws each CJK face of the language tables (Yu Gothic UI,
  # Malgun Gothic, Microsoft JhengHei UI, Microsoft YaHei) with the Noto Sans
  # CJK face of its script: JP, KR, TC, SC (tests/wine/prefix.reg.in).
  fonts-noto-cjk
  "clang-format-14|clang-format"  # scripts/check-format.sh: .clang-format is tuned to version 14
  # scripts/make-manifests.py and scripts/check-manifests.py: the winget
  # manifests are YAML; both sets are checked against their JSON schemas
  # (draft 7; rfc3987 lets the validator check "format": "uri" too).
  python3-yaml python3-jsonschema python3-rfc3987
  # The Linux program (preset linux): Qt 6 Widgets and Qt Test; its end-to-end
  # test under Xvfb with a session bus and AT-SPI (python3-pyatspi); fonts for
  # its CJK texts; its package checks (desktop-file-validate, appstreamcli,
  # flatpak-builder --show-manifest and flatpak for the Flatpak manifest).
  qt6-base-dev libqt6test6 qt6-qpa-plugins at-spi2-core python3-pyatspi dbus fonts-noto-cjk
  desktop-file-utils appstream flatpak-builder flatpak
  # scripts/screenshots-linux.sh: the window with a desktop's frame, drawn by
  # a small window manager under Xvfb.
  openbox
  # The Linux Steam tests look at a process through the host's `ps` as Qorvix
  # does inside a Flatpak (tests/linux_steam/).
  procps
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

# CMakeLists.txt and CMakePresets.json need CMake 3.25; an older system's
# package installs and then fails at the first configure with a message about
# presets. Said here instead, with the systems whose CMake is new enough.
cmake_version=$(cmake --version | sed -n '1s/^cmake version \([0-9]*\.[0-9]*\).*/\1/p')
if ! printf '3.25\n%s\n' "$cmake_version" | sort -C -V; then
  echo "install-deps: this system's CMake is ${cmake_version:-unknown}; the build needs 3.25 or later" >&2
  echo "install-deps: (Debian 12 or later, Ubuntu 24.04 or later; or a newer CMake first in PATH)" >&2
  exit 1
fi

# Wine takes its ANSI code page, its display language, its short date format
# and its font choices from the locale, and only when glibc has that locale
# generated: zh_CN gives 936 (the tests' default), en_US 1252, ja_JP 932 and
# ko_KR 949 (the tests that run under each of those code pages); zh_TW, de_DE,
# ru_RU, es_ES, pt_BR and fr_FR, with those, give the ten display languages the
# language tests (and scripts/screenshots.sh) run in.
for loc in zh_CN zh_TW en_US de_DE ru_RU ja_JP ko_KR es_ES pt_BR fr_FR; do
  if ! locale -a 2>/dev/null | grep -qix "${loc}\.utf-\?8"; then
    echo "install-deps: generating the $loc.UTF-8 locale"
    as_root localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done

# npm, for the workflow checker of the test command (scripts/check-release.sh).
# A Node.js from elsewhere may bring its own npm: only a missing one is installed.
if ! command -v npm >/dev/null; then
  echo "install-deps: installing nodejs npm"
  as_root apt-get update -q
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get install -y -q nodejs npm </dev/null
fi
