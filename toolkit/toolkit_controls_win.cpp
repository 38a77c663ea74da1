// Native child controls (combo box, label, push button, tooltip) and the
// keyboard handling that a dialog manager would otherwise give them: the
// message loop does no dialog preprocessing, so Tab and Enter are ours.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/caption_layout.h"
#include "toolkit/toolkit_shared_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

namespace {

constexpr UINT_PTR kSubclassId = 0x51;  // any value; one subclass of ours per control
// The control's ControlInfo, as a window property: GetWindowSubclass would
// serve too, but mingw-w64's import library lacks it.
constexpr wchar_t kInfoProperty[] = L"Qorvix.ControlInfo";

struct ControlInfo {
  toolkit::ControlKind kind;
  caption::Rect rect96;
  int iconId = 0;               // button icon resource, reloaded at each DPI
  std::wstring accessibleName;  // for screen readers, when the control has no label
  bool annotated = false;       // accessibleName handed to the system
};

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                             DWORD_PTR data) noexcept;

ControlInfo* InfoOf(HWND control) {
  return control ? static_cast<ControlInfo*>(GetPropW(control, kInfoProperty)) : nullptr;
}

// The control's window rectangle at that DPI.
caption::Rect WindowRect(toolkit::ControlKind kind, const caption::Rect& rect96, unsigned dpi) {
  caption::Rect r = caption::ScaleRect(rect96, dpi);
  if (kind == toolkit::ControlKind::ComboBox) {
    // A drop-down list's window height includes the list: room for about ten
    // entries below the 20-pixel field.
    r.bottom = r.top + caption::Scale(rect96.Height() + 200, dpi);
  }
  return r;
}

// A font's full line height, ascent and descent.
int LineHeight(HWND control, HFONT font) {
  HDC dc = GetDC(control);
  if (!dc) return 0;
  TEXTMETRICW metrics{};
  {
    const SelectedObject selected(dc, font);
    if (!GetTextMetricsW(dc, &metrics)) metrics.tmHeight = 0;
  }
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

// The selection field's height (item height -1): with its 3-pixel edges it
// makes the row height the caller asked for, unless the font needs more. A
// field lower than the font's line cuts its descent, and with it the
// underscore of an account name (lin_xiaoyu would read "lin xiaoyu"), so it
// is at least the line and a pixel above and below it, the control's outer
// height growing to match. Steam account names are ASCII, in the font's own
// glyphs: no linked face of another height draws them.
int SelectionFieldHeight(HWND control, HFONT font, const ControlInfo& info, unsigned dpi) {
  const int asked = caption::Scale(info.rect96.Height(), dpi) - 6;
  const int line = LineHeight(control, font);
  return line + 2 > asked ? line + 2 : asked;
}

// The default font at that DPI and, for a combo box, the row height to go with
// it (the font resets it). No repaint for a control that is not on screen yet.
void ApplyFont(HWND control, const ControlInfo& info, unsigned dpi) {
  const BOOL redraw = IsWindowVisible(control);
  const HFONT font = toolkit::DefaultFont(dpi);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  if (info.kind == toolkit::ControlKind::ComboBox) {
    const int field = SelectionFieldHeight(control, font, info, dpi);
    if (field > 0) SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

void Place(HWND control, const ControlInfo& info, unsigned dpi) {
  const caption::Rect r = WindowRect(info.kind, info.rect96, dpi);
  SetWindowPos(control, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyFont(control, info, dpi);
}

// The button's icon belongs to the button window: the one it replaces goes
// here, the last one with the window (WM_NCDESTROY).
void ApplyIcon(HWND button, int iconId, unsigned dpi) noexcept {
  const int size = caption::Scale(16, dpi);
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  // Without BS_ICON, a Common Controls 6 push button shows the image beside
  // its text (BS_ICON would show the image alone).
  const UniqueIcon previous(
      reinterpret_cast<HICON>(SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon))));
  // The image would sit right against the text: a margin on the text's left
  // keeps them apart.
  RECT margin{caption::Scale(6, dpi), 0, 0, 0};
  SendMessageW(button, BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
}

// A control's handler, run from the host's window procedure: an exception
// (the program's actions throw none of their own; memory can run out) ends
// the action, never the program through the procedure's noexcept.
void Run(const EventHandler& handler) noexcept {
  if (!handler) return;
  try {
    handler();
  } catch (...) {
  }
}

bool IsPushButton(HWND control) {
  const ControlInfo* info = InfoOf(control);
  return info && info->kind == toolkit::ControlKind::Button;
}

// The button the host window's SetDefaultButton chose; null when none.
HWND DefaultButton(HWND host) {
  const Window* window = toolkit::HostOf(host);
  return window ? toolkit::Internals::DefaultButton(*window) : nullptr;
}

// As in a dialog, the default-button outline follows the keyboard: a focused
// push button shows as the default one (Enter presses it), and while any
// other control has the focus, the host's default button does.
void ShowDefaultFor(HWND host, HWND focused) {
  const HWND fallback = DefaultButton(host);
  const HWND chosen = IsPushButton(focused) ? focused : fallback;
  for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsPushButton(child)) continue;
    const DWORD wanted = child == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) != wanted)
      SendMessageW(child, BM_SETSTYLE, wanted, TRUE);
  }
}

void Press(HWND button) {
  if (!button || !IsWindowEnabled(button)) return;
  // Posted, so that the action runs from the message loop, not from inside
  // the key's handling.
  PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) noexcept {
  auto* info = reinterpret_cast<ControlInfo*>(data);
  // Asked only for the keys that depend on it: the question is a message of
  // its own, and a combo box gets many messages while it is laid out.
  const auto dropped = [&] {
    return info->kind == toolkit::ControlKind::ComboBox && SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  };
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_TAB) {
        if (dropped()) SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
        const bool back = GetKeyState(VK_SHIFT) < 0;
        if (HWND next = GetNextDlgTabItem(GetParent(hwnd), hwnd, back ? TRUE : FALSE)) SetFocus(next);
        return 0;
      }
      if (wParam == VK_RETURN && !dropped()) {
        // As in a dialog: Enter presses the focused push button, and from any
        // other control the host's default one.
        Press(IsPushButton(hwnd) ? hwnd : DefaultButton(GetParent(hwnd)));
        return 0;
      }
      break;
    case WM_CHAR:
      // TranslateMessage turns both keys into characters too; controls would
      // beep at them.
      if (wParam == L'\t' || (wParam == L'\r' && !dropped())) return 0;
      break;
    case WM_GETDLGCODE: return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTTAB;
    case WM_SETFOCUS: ShowDefaultFor(GetParent(hwnd), hwnd); break;
    case WM_GETOBJECT:
      // Every client (MSAA's or UI Automation's) asks the window first: the
      // name is annotated then, so that a run without one never loads COM.
      if (!info->annotated && !info->accessibleName.empty())
        info->annotated = toolkit::AnnotateName(hwnd, info->accessibleName.c_str());
      if (const LRESULT object = toolkit::AnswerControlGetObject(hwnd, wParam, lParam)) return object;
      break;
    case WM_NCDESTROY:
      if (info->kind == toolkit::ControlKind::Button) {
        // The button's icon goes with it.
        const UniqueIcon icon(reinterpret_cast<HICON>(SendMessageW(hwnd, BM_GETIMAGE, IMAGE_ICON, 0)));
      }
      if (info->annotated) toolkit::ClearAnnotatedName(hwnd);
      RemoveWindowSubclass(hwnd, &ControlProc, kSubclassId);
      RemovePropW(hwnd, kInfoProperty);
      delete info;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default: break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// Created at its final place: every later move of a combo box makes it lay out
// and measure its text again, which is slow under Wine with CJK fonts.
HWND CreateControl(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style, int id,
                   toolkit::ControlKind kind, int x, int y, int width, int height) {
  const caption::Rect r = WindowRect(kind, {x, y, x + width, y + height}, toolkit::WindowDpi(parent));
  return CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.Width(),
                         r.Height(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

namespace toolkit {

void AttachControl(HWND control, ControlKind kind, void* object, int x, int y, int width, int height) {
  auto* info = new ControlInfo{kind, {x, y, x + width, y + height}, 0, {}, false};
  SetPropW(control, kInfoProperty, info);
  SetWindowSubclass(control, &ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(info));
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  // Created at its place already (CreateControl): moving it there again would
  // make a combo box lay itself out once more.
  ApplyFont(control, *info, WindowDpi(GetParent(control)));
}

void RescaleControls(HWND host, unsigned dpi) {
  for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    ControlInfo* info = InfoOf(child);
    if (!info) continue;
    Place(child, *info, dpi);
    if (info->kind != ControlKind::Button) continue;
    auto* button = reinterpret_cast<Button*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    if (!button) continue;
    if (info->iconId) ApplyIcon(child, info->iconId, dpi);
    // The tooltip is a popup, not a child: its font follows here.
    if (HWND tooltip = button->Tooltip(); tooltip && IsWindow(tooltip))
      SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dpi)), FALSE);
  }
}

bool DispatchCommand(WPARAM wParam, LPARAM lParam) noexcept {
  HWND control = reinterpret_cast<HWND>(lParam);
  const ControlInfo* info = InfoOf(control);
  if (!info) return false;
  const LONG_PTR object = GetWindowLongPtrW(control, GWLP_USERDATA);
  if (!object) return false;
  const WORD code = HIWORD(wParam);
  if (info->kind == ControlKind::Button && code == BN_CLICKED) {
    Run(Internals::OnClick(*reinterpret_cast<Button*>(object)));
    return true;
  }
  if (info->kind == ControlKind::ComboBox && code == CBN_SELCHANGE) {
    Run(Internals::OnSelChange(*reinterpret_cast<ComboBox*>(object)));
    return true;
  }
  return false;
}

}  // namespace toolkit

// ---- ComboBox -----------------------------------------------------------------

void ComboBox::Create(HWND parent, const ComboBoxArgs& a) {
  hwnd_ = CreateControl(parent, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, a.id,
                        toolkit::ControlKind::ComboBox, a.x, a.y, a.width, a.height);
  if (!hwnd_) return;
  SendMessageW(hwnd_, CB_SETMINVISIBLE, 10, 0);
  toolkit::AttachControl(hwnd_, toolkit::ControlKind::ComboBox, this, a.x, a.y, a.width, a.height);
}

void ComboBox::AddItem(std::string_view text) {
  if (hwnd_) SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
}

int ComboBox::ItemCount() const {
  if (!hwnd_) return 0;
  const LRESULT count = SendMessageW(hwnd_, CB_GETCOUNT, 0, 0);
  return count > 0 ? static_cast<int>(count) : 0;
}

// A destroyed control would answer every message with 0, which reads as the
// first entry: a selector whose window is gone has no selection and no entries.
int ComboBox::CurSel() const {
  if (!hwnd_ || !IsWindow(hwnd_)) return 0;
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? 0 : static_cast<int>(index) + 1;
}

void ComboBox::SetCurSel(int n) {
  // CB_SETCURSEL does not notify the parent, so this raises no event.
  if (hwnd_ && n >= 1 && n <= ItemCount()) SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
}

std::string ComboBox::ItemText(int n) const {
  if (!hwnd_ || !IsWindow(hwnd_) || n < 1 || n > ItemCount()) return {};
  const LRESULT length = SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(n - 1), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got =
      SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(text.data()));
  if (got <= 0) return {};
  text.resize(static_cast<size_t>(got));
  return WideToUtf8(text);
}

void ComboBox::AccessibleName(std::string_view text) {
  if (ControlInfo* info = InfoOf(hwnd_)) {
    info->accessibleName = Utf8ToWide(text);
    info->annotated = false;
  }
}

void ComboBox::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  onSelChange_ = {};
}

// ---- Label --------------------------------------------------------------------

void Label::Create(HWND parent, const LabelArgs& a) {
  const DWORD align = a.alignment == TextAlignment::Centre  ? SS_CENTER
                      : a.alignment == TextAlignment::Right ? SS_RIGHT
                                                            : SS_LEFT;
  hwnd_ = CreateControl(parent, L"STATIC", Utf8ToWide(a.text), align | SS_NOPREFIX | SS_CENTERIMAGE, a.id,
                        toolkit::ControlKind::Label, a.x, a.y, a.width, a.height);
  if (hwnd_) toolkit::AttachControl(hwnd_, toolkit::ControlKind::Label, this, a.x, a.y, a.width, a.height);
}

void Label::Text(std::string_view text) {
  if (hwnd_) SetWindowTextW(hwnd_, Utf8ToWide(text).c_str());
}

std::string Label::Text() const {
  if (!hwnd_) return {};
  const int length = GetWindowTextLengthW(hwnd_);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
  return WideToUtf8(text);
}

void Label::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
}

// ---- Button -------------------------------------------------------------------

void Button::Create(HWND parent, const ButtonArgs& a) {
  hwnd_ = CreateControl(parent, L"BUTTON", Utf8ToWide(a.text), BS_PUSHBUTTON | WS_TABSTOP, a.id,
                        toolkit::ControlKind::Button, a.x, a.y, a.width, a.height);
  if (hwnd_) toolkit::AttachControl(hwnd_, toolkit::ControlKind::Button, this, a.x, a.y, a.width, a.height);
}

void Button::Icon(int iconResourceId) {
  if (!hwnd_) return;
  if (ControlInfo* info = InfoOf(hwnd_)) info->iconId = iconResourceId;
  ApplyIcon(hwnd_, iconResourceId, toolkit::WindowDpi(hwnd_));
}

void Button::Tips(std::string_view text) {
  if (!hwnd_) return;
  HWND parent = GetParent(hwnd_);
  std::wstring wide = Utf8ToWide(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent;
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  tool.lpszText = wide.data();
  if (tooltip_) {
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!tooltip_) return;
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(toolkit::DefaultFont(toolkit::WindowDpi(parent))),
               FALSE);
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Button::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  onClick_ = {};
  // The tooltip and the icon go with the host window; a still-open window
  // keeps showing them.
  tooltip_ = nullptr;
}
