#!/usr/bin/env bash
# scripts/check-qt-symbols.sh PROGRAM [OLDEST_QT]
# Checks that the Linux program runs on Qt OLDEST_QT (default 6.2, Ubuntu
# 22.04 and Mint 21): every Qt symbol it imports must have been in Qt by then.
#
# Qt gives all its public symbols one ELF version, Qt_6, whatever release
# added them, so the binary alone cannot tell. Debian records the release in
# the symbols files of its Qt 6 libraries (dpkg-gensymbols: each symbol with
# the first package version that had it; 6.1.2 is the oldest Debian packaged,
# so it means "6.1 or earlier"). dpkg installs them beside the package's
# other control files, /var/lib/dpkg/info/libqt6<name>6:<arch>.symbols, with
# every architecture tag already resolved: a fresh Debian 12 or Ubuntu with
# the libqt6*6 packages has them, offline, and the check needs nothing else.
# A symbol no symbols file lists (a private one, a misspelt library), one in
# Qt_6_PRIVATE_API, and the version tag qt_version_tag@Qt_6.x (which the
# build turns off with QT_NO_VERSION_TAGGING) fail the check as well.
#
# Also prints the newest glibc and libstdc++ versions the program needs,
# the figures the README gives as its minimums.
set -euo pipefail
program=${1:?usage: check-qt-symbols.sh PROGRAM [OLDEST_QT]}
oldest=${2:-6.2}
symbols_dir=${QORVIX_DPKG_INFO:-/var/lib/dpkg/info}

shopt -s nullglob
files=("$symbols_dir"/libqt6*.symbols)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-qt-symbols: no Qt 6 symbols files in $symbols_dir (install the libqt6*6 packages)" >&2
  exit 2
fi

# The program's imports: name@version of each undefined dynamic symbol.
imports=$(readelf --dyn-syms --wide "$program" |
  awk '$7 == "UND" && $8 ~ /@/ { sub(/ \([0-9]+\)$/, "", $8); print $8 }' | sort -u)
if [ -z "$imports" ]; then
  echo "check-qt-symbols: $program imports nothing (not a dynamic ELF program?)" >&2
  exit 2
fi

status=0
# Symbols files: " name@version minimum-version [template]"; the header lines
# ("libQt6Core.so.6 ...", "| ...", "* ...") start with no blank.
report=$(awk -v oldest="$oldest" '
  function older_or_same(version, limit,    a, b, n, i) {
    n = split(version, a, /[.~+-]/); split(limit, b, /[.~+-]/)
    for (i = 1; i <= 2; ++i) { if (a[i] + 0 < b[i] + 0) return 1; if (a[i] + 0 > b[i] + 0) return 0 }
    return 1
  }
  FNR == NR { if ($0 ~ /^ /) since[$1] = $2; next }
  $0 !~ /@Qt_6/ { next }
  {
    ++count
    if ($0 ~ /^qt_version_tag@/) { print "FAIL version tag " $0 " (build with QT_NO_VERSION_TAGGING)"; next }
    if ($0 ~ /@Qt_6_PRIVATE_API$/) { print "FAIL private API " $0; next }
    if (!($0 in since)) { print "FAIL not in any Qt symbols file " $0; next }
    if (!older_or_same(since[$0], oldest)) { print "FAIL since " since[$0] " " $0; next }
    if (newest == "" || !older_or_same(since[$0], newest)) newest = since[$0]
  }
  END { print "COUNT " count + 0 " " (newest == "" ? "-" : newest) }
' <(cat "${files[@]}") - <<<"$imports")

while read -r kind rest; do
  case $kind in
    FAIL) echo "check-qt-symbols: $rest" | c++filt; status=1 ;;
    COUNT)
      read -r count newest <<<"$rest"
      [ "$count" -gt 0 ] || { echo "check-qt-symbols: $program imports no Qt symbol" >&2; status=1; }
      echo "check-qt-symbols: $count Qt symbols, the newest from Qt $newest (Debian's record; allowed up to $oldest)"
      ;;
  esac
done <<<"$report"

newest_of() { grep -o "@$1_[0-9.]*" <<<"$imports" | sed "s/@$1_//" | sort -V | tail -n 1; }
echo "check-qt-symbols: needs glibc $(newest_of GLIBC), libstdc++ GLIBCXX_$(newest_of GLIBCXX) (CXXABI_$(newest_of CXXABI))"
[ $status -eq 0 ] && echo "check-qt-symbols: runs on Qt $oldest and later"
exit $status
