#pragma once
// Where the build put the programs the Windows tests run: CMake hands each
// test program the paths ($<TARGET_FILE:...>), so that they hold for any
// generator and configuration (a multi-configuration build puts every program
// in a Release\-style folder of its own).
#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/support/text_conversion.h"

namespace test_support {

// A path as CMake wrote it, as Windows takes it: backslashes, and under Wine a
// Linux path on the drive that shows the Linux root (Z:).
inline std::wstring PathFromBuild(const char* utf8) {
  std::wstring path = Utf8ToWide(utf8);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  if (!path.empty() && path.front() == L'\\' && (path.size() < 2 || path[1] != L'\\')) path = L"Z:" + path;
  return path;
}

#ifdef QORVIX_FAKES_DIR
// The folder of the stand-in programs (tests/fakes).
inline std::wstring FakesFolder() { return PathFromBuild(QORVIX_FAKES_DIR); }
#endif

}  // namespace test_support
