#pragma once
// Shared by the toolkit's Wine tests: pumping messages, texts written as wide
// literals and pictures of what a window paints.
#include <windows.h>

#include <string>

#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"
#include "tests/support/text_conversion.h"

namespace toolkit_test {

// The program's texts are UTF-8; tests write them as wide literals, converted
// apart from the program.
inline std::string G(const wchar_t* text) { return test_support::WideToUtf8(text); }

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

// Destroys a host window and takes back the quit that its WM_DESTROY posts (it
// is the program's main window). Left in the queue, that quit would end the
// next modal loop of this thread at once: a later test's message box or
// prompt in the same test program would close before anyone saw it.
inline void DestroyHost(HWND host) {
  DestroyWindow(host);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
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

// A window's client area as it paints itself (WM_PRINTCLIENT) into a bitmap
// of the main window's size (272 x 215).
class Shot {
 public:
  explicit Shot(HWND window, UINT flags = PRF_CLIENT)
      : bitmap_(ScreenBitmap(272, 215)), selected_(dc_.Get(), bitmap_.Get()) {
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_.Get()), flags);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_.Get(), x, y); }

 private:
  static UniqueBitmap ScreenBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    return bitmap;
  }

  UniqueMemoryDc dc_{CreateCompatibleDC(nullptr)};  // a memory DC like the screen
  UniqueBitmap bitmap_;
  SelectedObject selected_;
};

}  // namespace toolkit_test
