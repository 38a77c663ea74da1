#pragma once
// A message-only window of a class of its own, for tests that need messages
// dispatched to a procedure of theirs. Header-only.
#include <windows.h>

namespace test_support {

// Registers `className` with `procedure` (once per process; a second
// registration fails harmlessly) and makes a message-only window of it; null
// when it cannot be made.
inline HWND MakeMessageWindow(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
}

}  // namespace test_support
