#pragma once
// Shared by the toolkit's Wine tests: pumping messages and GBK literals.
#include <windows.h>

#include <string>

#include "platform/wide_text.h"

namespace toolkit_test {

// The program's texts are GBK; tests write them as wide literals.
inline std::string G(const wchar_t* text) { return WideToGbk(text); }

// Dispatches this thread's messages until `done()` or the time is up.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 2000) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  MSG msg;
  while (!done()) {
    if (GetTickCount64() > end) return false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
  return true;
}

inline void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

inline std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  GetWindowTextW(hwnd, buffer, 512);
  return buffer;
}

inline std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[64] = {};
  GetClassNameW(hwnd, buffer, 64);
  return buffer;
}

}  // namespace toolkit_test
