#!/usr/bin/env bash
# Checks that every source file and header of the program says by its name
# which edition it belongs to, so that the tree shows it and the build's globs
# pick it right:
#   - a file that includes a Windows API header (<windows.h>, <shellapi.h>, ...)
#     or one of our own *_win.h headers is named *_win.cpp / *_win.h;
#   - a file that includes one of our own *_linux.h headers or a Qt header is
#     named *_linux.cpp / *_linux.h;
#   - a header whose only implementation beside it is foo_win.cpp (or
#     foo_linux.cpp) is itself foo_win.h (foo_linux.h).
# Prints each file that breaks a rule and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

rooms=(app switching catalogue steam toolkit platform resources)
windows_headers='windows|shellapi|shlobj|shlwapi|objbase|ole2|oleacc|oleauto|commctrl|tlhelp32|wtsapi32|psapi|uiautomation|dwmapi|uxtheme|knownfolders|winuser|unknwn'

status=0
checked=0
fail() {
  echo "check-names: $1"
  status=1
}

while IFS= read -r -d '' file; do
  checked=$((checked + 1))
  base=${file##*/}
  stem=${base%.*}
  includes=$(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
  case $stem in
    *_win) ;;
    *)
      if grep -qiE "<($windows_headers)\.h>" <<<"$includes"; then
        fail "$file includes a Windows API header; name it ${stem}_win.${base##*.}"
      elif grep -qE '_win\.h[">]' <<<"$includes"; then
        fail "$file includes a Windows-only header of ours; name it ${stem}_win.${base##*.}"
      fi
      ;;
  esac
  case $stem in
    *_linux) ;;
    *)
      if grep -qE '_linux\.h[">]|<Q[A-Za-z]+>' <<<"$includes"; then
        fail "$file includes a Linux-only header (ours or Qt's); name it ${stem}_linux.${base##*.}"
      fi
      ;;
  esac
  if [[ "$base" == *.h && "$stem" != *_win && "$stem" != *_linux ]]; then
    dir=${file%/*}
    if [ ! -e "$dir/$stem.cpp" ]; then
      for edition in win linux; do
        other=$([ $edition = win ] && echo linux || echo win)
        if [ -e "$dir/${stem}_$edition.cpp" ] && [ ! -e "$dir/${stem}_$other.cpp" ]; then
          fail "$file is implemented only in ${stem}_$edition.cpp; name it ${stem}_$edition.h"
        fi
      done
    fi
  fi
done < <(find "${rooms[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

if [ "$checked" -eq 0 ]; then
  echo "check-names: no source found in the program's folders"
  exit 1
fi
[ $status -eq 0 ] && echo "check-names: each of $checked files names the edition it belongs to"
exit $status
