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

// tests/CMakeLists.txt defines these for the programs that use them; empty
// paths only where a source is compiled outside the build (a syntax check),
// and a test that runs so finds nothing and fails.
#ifndef QORVIX_FAKES_DIR
#define QORVIX_FAKES_DIR ""
#endif
#ifndef QORVIX_EXE
#define QORVIX_EXE ""
#endif
#ifndef QORVIX_PLANTED_DLL
#define QORVIX_PLANTED_DLL ""
#endif
#ifndef QORVIX_WINDOW_REFUSAL_HOOK
#define QORVIX_WINDOW_REFUSAL_HOOK ""
#endif

// The folder of the stand-in programs (tests/fakes).
inline std::wstring FakesFolder() { return PathFromBuild(QORVIX_FAKES_DIR); }
// qorvix.exe as the build made it.
inline std::wstring QorvixExePath() { return PathFromBuild(QORVIX_EXE); }
// The stand-in oleacc.dll of the DLL planting test (tests/planted).
inline std::wstring PlantedDllPath() { return PathFromBuild(QORVIX_PLANTED_DLL); }
// The CBT hook DLL that refuses the program's main window (tests/hooks).
inline std::wstring WindowRefusalHookPath() { return PathFromBuild(QORVIX_WINDOW_REFUSAL_HOOK); }

}  // namespace test_support
