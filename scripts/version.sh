#!/usr/bin/env bash
# Prints the project's version, which is written once: in project() of
# CMakeLists.txt. The release scripts take it from here.
set -euo pipefail
version=$(sed -n 's/^project(Qorvix VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[ -n "$version" ] || { echo "version: no project() version in CMakeLists.txt" >&2; exit 1; }
echo "$version"
