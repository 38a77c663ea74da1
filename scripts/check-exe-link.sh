#!/usr/bin/env bash
# scripts/check-exe-link.sh BUILD_DIR
# The mingw-w64 exe takes libstdc++'s throw helpers from the program's own
# app/library_errors_win.cpp, never from the library: its link map must not
# name libstdc++'s functexcept.o (linked, it brings the library's
# copy-on-write string along; and the program's helpers and the library's
# would both be there). And those helpers throw a type of the program's own
# in place of std::logic_error, std::runtime_error and their kin, so a
# handler naming one of those types (or std::exception) would never match:
# no object of the program may reference the type information of one (the
# helpers' own object excepted: it throws std::bad_alloc and its kin, whose
# type information brings std::exception's).
set -uo pipefail
build=${1:?usage: check-exe-link.sh BUILD_DIR}
map="$build/qorvix.map"
nm=x86_64-w64-mingw32-nm
status=0

if [ ! -f "$map" ]; then
  echo "check-exe-link: $map does not exist (the mingw exe's link map)"
  exit 1
fi
if grep -q 'functexcept\.o' "$map"; then
  echo "check-exe-link: the link took libstdc++'s functexcept.o:"
  grep -m 5 'functexcept\.o' "$map"
  status=1
fi
if ! grep -q 'library_errors_win\.cpp\.obj' "$map"; then
  echo "check-exe-link: the link map does not name library_errors_win.cpp.obj"
  status=1
fi

# The type information of std::exception and of every type whose helper the
# program replaces (Itanium names: _ZTI, then St and the length-prefixed name).
types='_ZTISt(9exception|11logic_error|12domain_error|16invalid_argument|12length_error|12out_of_range|13runtime_error|11range_error|14overflow_error|15underflow_error)$'
mapfile -t objects < <(find "$build/CMakeFiles/qorvix_lib.dir" "$build/CMakeFiles/qorvix.dir" -name '*.obj' \
  ! -name 'library_errors_win.cpp.obj' | sort)
if [ "${#objects[@]}" -eq 0 ]; then
  echo "check-exe-link: no objects of the program found below $build/CMakeFiles"
  exit 1
fi
for object in "${objects[@]}"; do
  found=$("$nm" "$object" 2>/dev/null | awk '{print $NF}' | grep -E "$types" | sort -u)
  if [ -n "$found" ]; then
    echo "check-exe-link: ${object#"$build"/} names a standard error type that the program's helpers never throw:"
    sed 's/^/  /' <<<"$found"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "check-exe-link: ${#objects[@]} objects; the throw helpers are the program's own: ok"
exit "$status"
