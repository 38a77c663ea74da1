#!/usr/bin/env bash
# scripts/check-exe.sh EXE
# The release exe must stay small (at most 256 KiB, 262,144 bytes), need no DLL beyond
# Windows' own (no libstdc++/libgcc/libwinpthread, nothing shipped beside it),
# and carry the PE flags for ASLR, NX and Remote Desktop.
set -uo pipefail
exe=${1:?usage: check-exe.sh EXE}
limit=262144
objdump=x86_64-w64-mingw32-objdump
status=0

if [ ! -f "$exe" ]; then
  echo "check-exe: $exe does not exist"
  exit 1
fi

size=$(stat -c %s "$exe")
if [ "$size" -le "$limit" ]; then
  echo "check-exe: size $size bytes (limit $limit): ok"
else
  echo "check-exe: size $size bytes is over the limit of $limit"
  status=1
fi

allowed='^(kernel32|user32|gdi32|comctl32|advapi32|shell32|uxtheme|dwmapi|msimg32|ole32|oleaut32|shlwapi|comdlg32|version|imm32|winmm|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|api-ms-win-core-[a-z0-9-]+)\.dll$'
headers=$("$objdump" -p "$exe")
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
if [ -z "$dlls" ]; then
  echo "check-exe: no import table found"
  status=1
fi
# The imported DLLs whose lower-case name the pattern $1 does not match.
imports_outside() {
  local dll
  for dll in $dlls; do printf '%s\n' "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$1" || echo "$dll"; done
}
for dll in $(imports_outside "$allowed"); do
  echo "check-exe: imports $dll, which is not one of Windows' own DLLs"
  status=1
done
echo "check-exe: imports $(echo $dlls)"

# The PE's DllCharacteristics: ASLR (DYNAMIC_BASE, HIGH_ENTROPY_VA), no code
# from data pages (NX_COMPAT), and TERMINAL_SERVER_AWARE, without which Remote
# Desktop hands the program a private Windows folder and per-user ini files.
characteristics=$(sed -n 's/^DllCharacteristics[[:space:]]*\([0-9a-fA-F]*\).*/\1/p' <<<"$headers")
if [ -z "$characteristics" ]; then
  echo "check-exe: no DllCharacteristics found"
  status=1
else
  for flag in DYNAMIC_BASE=0x40 HIGH_ENTROPY_VA=0x20 NX_COMPAT=0x100 TERMINAL_SERVER_AWARE=0x8000; do
    if (((0x$characteristics & ${flag#*=}) == 0)); then
      echo "check-exe: ${flag%%=*} is not set (DllCharacteristics 0x$characteristics)"
      status=1
    fi
  done
  echo "check-exe: DllCharacteristics 0x$characteristics"
fi

# DLLs loaded by name come from System32 only: the program restricts the
# search at start (app/main_win.cpp), so it imports SetDefaultDllDirectories.
if ! grep -Eq '[[:space:]]SetDefaultDllDirectories$' <<<"$headers"; then
  echo "check-exe: does not restrict the DLL search (no SetDefaultDllDirectories)"
  status=1
fi

# The DLLs of the import table load before WinMain restricts the search. An
# exe whose load configuration sets DependentLoadFlags (MSVC's
# /DEPENDENTLOADFLAG) has Windows look for them in System32 only: the flag
# must include LOAD_LIBRARY_SEARCH_SYSTEM32 (0x800). GNU ld 2.40 writes no load
# configuration; such an exe may then import only known DLLs (which always
# come from System32) and comctl32 (which its manifest takes from WinSxS).
load_flags=$(python3 "$(dirname "$0")/pe-load-flags.py" "$exe")
case "$load_flags" in
  none)
    known='^(kernel32|user32|gdi32|advapi32|shell32|msvcrt|ole32|oleaut32|comdlg32|shlwapi|imm32|comctl32)\.dll$'
    for dll in $(imports_outside "$known"); do
      echo "check-exe: no DependentLoadFlags, and $dll is not a known DLL: a copy beside the exe would be loaded"
      status=1
    done
    echo "check-exe: no load configuration (DependentLoadFlags unset); every import is a known DLL or comctl32"
    ;;
  0x*)
    if (((load_flags & 0x800) == 0)); then
      echo "check-exe: DependentLoadFlags $load_flags lacks LOAD_LIBRARY_SEARCH_SYSTEM32 (0x800)"
      status=1
    else
      echo "check-exe: DependentLoadFlags $load_flags"
    fi
    ;;
  *)
    echo "check-exe: cannot read the load configuration: $load_flags"
    status=1
    ;;
esac

# A GUI program: no console window opens beside it.
if ! grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$headers"; then
  echo "check-exe: not a Windows GUI program"
  status=1
fi
exit $status
