// A CBT hook that makes Windows refuse the main window: set on qorvix.exe's
// main thread before that thread runs (the test starts the program suspended),
// it answers the creation of a window of the program's host class with
// "refused", so CreateWindowExW fails inside the unchanged program exactly as
// it would when Windows cannot make the window. Every other window (the
// system's message box among them) is made as usual.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseHostWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    const LPCWSTR windowClass = create->lpcs->lpszClass;
    // The class name as the toolkit registers it (platform/toolkit.h).
    if (!IS_INTRESOURCE(windowClass) && lstrcmpW(windowClass, L"QorvixHostWindow") == 0) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
