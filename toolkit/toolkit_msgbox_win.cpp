// The toolkit's message boxes: the system's own, with their buttons renamed
// in the window's language. The system gives them their keyboard handling and
// what a screen reader reads.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/display_language.h"
#include "toolkit/toolkit_win.h"
#include "platform/wide_text_win.h"
#include "platform/unique_handle_win.h"
#include "resources/resource_ids_win.h"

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

// The system sizes a box's buttons for its own words; ours may be longer
// ("Abbrechen" where the system laid out "取消"). Each button too narrow for
// its text is widened, all to one width as the system makes them, the row
// keeping its place, and the box widened when the row needs it.
void FitButtonsToTheirTexts(HWND box) noexcept {
  HWND buttons[2] = {GetDlgItem(box, IDOK), GetDlgItem(box, IDCANCEL)};
  const auto shown = [](HWND button) { return button && (GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE); };
  const int count = shown(buttons[1]) ? 2 : 1;
  if (!shown(buttons[0])) return;
  RECT rects[2] = {};
  for (int i = 0; i < count; ++i) {
    GetWindowRect(buttons[i], &rects[i]);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&rects[i]), 2);
  }
  if (count == 2 && rects[1].left < rects[0].left) {
    std::swap(buttons[0], buttons[1]);
    std::swap(rects[0], rects[1]);
  }
  const int width = rects[0].right - rects[0].left;
  // Room for the frame and focus rectangle each side, as the system leaves.
  const int margin = MulDiv(12, static_cast<int>(GetDpiForWindow(box)), 96);
  int needed = width;
  HDC dc = GetDC(box);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(buttons[0], WM_GETFONT, 0, 0)));
  for (int i = 0; i < count; ++i) {
    wchar_t text[64] = {};
    const int length = GetWindowTextW(buttons[i], text, 64);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    needed = std::max(needed, static_cast<int>(size.cx) + margin);
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  if (needed == width) return;

  // The row keeps its alignment: right-aligned in the box's footer (Windows),
  // or centred (Wine).
  const int gap = count == 2 ? rects[1].left - rects[0].right : 0;
  const int row = count * needed + gap;
  RECT client{};
  GetClientRect(box, &client);
  const int leftRoom = rects[0].left;
  const int rightRoom = client.right - rects[count - 1].right;
  const bool rightAligned = rightRoom + 2 < leftRoom;
  const int minimumSide = MulDiv(8, static_cast<int>(GetDpiForWindow(box)), 96);
  const int neededClient = row + (rightAligned ? rightRoom : minimumSide) + minimumSide;
  if (neededClient > client.right) {
    RECT frame{};
    GetWindowRect(box, &frame);
    const int grow = neededClient - client.right;
    SetWindowPos(box, nullptr, frame.left - grow / 2, frame.top, frame.right - frame.left + grow,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    client.right += grow;
  }
  int x = rightAligned ? client.right - rightRoom - row : (client.right - row) / 2;
  for (int i = 0; i < count; ++i) {
    SetWindowPos(buttons[i], nullptr, x, rects[i].top, needed, rects[i].bottom - rects[i].top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    x += needed + gap;
  }
}

constexpr UINT_PTR kFitTimer = 0x51C5;

// A box with no window of the program's behind it (a switch from a shortcut)
// is the program's only window: its taskbar button and Alt+Tab entry show
// the program's icon, not the system's blank one. Shared icons: the system
// keeps them for the life of the process.
void GiveProgramIconIfUnowned(HWND box) noexcept {
  if (GetWindow(box, GW_OWNER) != nullptr) return;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto icon = [instance](int size) {
    return LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, LR_SHARED);
  };
  HANDLE big = icon(GetSystemMetrics(SM_CXICON));
  HANDLE small = icon(GetSystemMetrics(SM_CXSMICON));
  if (big) SendMessageW(box, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small) SendMessageW(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void CALLBACK FitButtonsWhenLaidOut(HWND box, UINT, UINT_PTR timer, DWORD) noexcept {
  KillTimer(box, timer);
  FitButtonsToTheirTexts(box);
  GiveProgramIconIfUnowned(box);
}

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
      GiveProgramIconIfUnowned(box);
      // Once the box's loop runs: Wine lays the buttons out only after the
      // box has activated.
      SetTimer(box, kFitTimer, USER_TIMER_MINIMUM, &FitButtonsWhenLaidOut);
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
  // Alone, the box is what the user started: it comes to the front.
  if (!owner) type |= MB_SETFOREGROUND;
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
