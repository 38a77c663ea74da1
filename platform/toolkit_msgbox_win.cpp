// The toolkit's message box: the system's own, with its one button renamed.
#include <windows.h>

#include <utility>

#include "platform/display_language.h"
#include "platform/toolkit.h"
#include "platform/wide_text.h"
#include "platform/unique_handle.h"

namespace {

// The hook lives only while this thread's MessageBoxW is being created: it is
// owned by the MsgBox call that set it, and let go by the hook itself once the
// box has activated. A box opened from inside another box's loop sets its own.
thread_local UniqueHook* t_hook = nullptr;

LRESULT CALLBACK RenameButtonHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  UniqueHook* owner = t_hook;
  HHOOK hook = owner ? owner->Get() : nullptr;
  if (code == HCBT_ACTIVATE && owner) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    if (lstrcmpW(className, L"#32770") == 0) {
      SetDlgItemTextW(box, IDOK, Utf8ToWide(CurrentTexts().messageBoxOk).c_str());
      owner->Reset();
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void MsgBox(HWND owner, std::string_view text, std::string_view title, MessageIcon icon) {
  const std::wstring wideText = Utf8ToWide(text);
  const std::wstring wideTitle = title.empty() ? Utf8ToWide(CurrentTexts().messageBoxTitle) : Utf8ToWide(title);
  // The button set is always one OK button, renamed "确认" when the box
  // activates.
  const UINT type = MB_OK | static_cast<UINT>(icon);
  if (owner && !IsWindow(owner)) owner = nullptr;
  UniqueHook hook;  // still set when the box never activated: unhooked on return
  UniqueHook* const previous = std::exchange(t_hook, &hook);
  hook.Reset(SetWindowsHookExW(WH_CBT, &RenameButtonHook, nullptr, GetCurrentThreadId()));
  MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), type);
  t_hook = previous;
}
