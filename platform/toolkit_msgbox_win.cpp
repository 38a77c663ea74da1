// The toolkit's message box: the system's own, with its one button renamed.
#include <windows.h>

#include "platform/toolkit.h"
#include "platform/wide_text.h"

namespace {

// The hook lives only while this thread's MessageBoxW is being created; a box
// opened from inside another box's loop sets its own.
thread_local HHOOK t_hook = nullptr;

LRESULT CALLBACK RenameButtonHook(int code, WPARAM wParam, LPARAM lParam) {
  HHOOK hook = t_hook;
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    if (lstrcmpW(className, L"#32770") == 0) {
      SetDlgItemTextW(box, IDOK, L"确认");
      UnhookWindowsHookEx(hook);
      t_hook = nullptr;
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void MsgBox(HWND owner, std::string_view text, std::string_view title, unsigned style) {
  const std::wstring wideText = GbkToWide(text);
  const std::wstring wideTitle = title.empty() ? std::wstring(L"提示：") : GbkToWide(title);
  // Only the icon bits of the style are taken; the button set is always one
  // OK button, renamed "确认" when the box activates.
  const UINT type = MB_OK | (style & MB_ICONMASK);
  if (owner && !IsWindow(owner)) owner = nullptr;
  HHOOK previous = t_hook;
  t_hook = SetWindowsHookExW(WH_CBT, &RenameButtonHook, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), type);
  if (t_hook) UnhookWindowsHookEx(t_hook);  // the box never activated
  t_hook = previous;
}
