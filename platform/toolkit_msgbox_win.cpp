// The toolkit's message boxes: the system's own, with their buttons renamed
// in the window's language. The system gives them their keyboard handling and
// what a screen reader reads.
#include <windows.h>

#include <utility>

#include "platform/display_language.h"
#include "platform/toolkit.h"
#include "platform/wide_text.h"
#include "platform/unique_handle.h"

namespace {

// What the hook does to the next box of this thread: the texts of its OK and
// (where it has one) Cancel button. The hook lives only while the box is being
// created: it is owned by the call that set it, and let go by the hook itself
// once the box has activated. A box opened from inside another box's loop
// sets its own.
struct PendingBox {
  UniqueHook hook;
  const char* okText = nullptr;
  const char* cancelText = nullptr;  // null: the box has no Cancel button
};
thread_local PendingBox* t_pending = nullptr;

LRESULT CALLBACK RenameButtonsHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  PendingBox* pending = t_pending;
  HHOOK hook = pending ? pending->hook.Get() : nullptr;
  if (code == HCBT_ACTIVATE && pending) {
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    if (lstrcmpW(className, L"#32770") == 0) {
      SetDlgItemTextW(box, IDOK, Utf8ToWide(pending->okText).c_str());
      if (pending->cancelText) SetDlgItemTextW(box, IDCANCEL, Utf8ToWide(pending->cancelText).c_str());
      pending->hook.Reset();
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

// MessageBoxW with the buttons renamed; its answer.
int ShowBox(HWND owner, std::string_view text, std::string_view title, UINT type, const char* okText,
            const char* cancelText) {
  const std::wstring wideText = Utf8ToWide(text);
  const std::wstring wideTitle = title.empty() ? Utf8ToWide(CurrentTexts().messageBoxTitle) : Utf8ToWide(title);
  if (owner && !IsWindow(owner)) owner = nullptr;
  PendingBox pending;  // unhooked on return if the box never activated
  pending.okText = okText;
  pending.cancelText = cancelText;
  PendingBox* const previous = std::exchange(t_pending, &pending);
  pending.hook.Reset(SetWindowsHookExW(WH_CBT, &RenameButtonsHook, nullptr, GetCurrentThreadId()));
  const int answer = MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), type);
  t_pending = previous;
  return answer;
}

}  // namespace

void MsgBox(HWND owner, std::string_view text, std::string_view title, MessageIcon icon) {
  // The button set is always one OK button, renamed "确认" when the box
  // activates.
  ShowBox(owner, text, title, MB_OK | static_cast<UINT>(icon), CurrentTexts().messageBoxOk, nullptr);
}

bool AskGoOn(HWND owner, std::string_view text, std::string_view title) {
  // OK and Cancel rather than Yes and No: the same left-to-right order, but
  // with a Cancel button the system lets Escape and the close box answer
  // Cancel. Cancel is the default, so a hasty Enter ends nothing.
  const UINT type = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2;
  return ShowBox(owner, text, title, type, CurrentTexts().switchCheckGoOn, CurrentTexts().switchCheckCancel) == IDOK;
}
