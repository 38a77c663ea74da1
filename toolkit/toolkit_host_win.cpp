// The host window: borderless, fixed size, skinned by us with a caption strip
// that drags the window and carries its own minimise / maximise / close buttons.
#include <windows.h>

#include "platform/caption_layout.h"
#include "toolkit/toolkit_shared_win.h"
#include "platform/wide_text_win.h"
#include "resources/resource_ids_win.h"

namespace {

constexpr UINT_PTR kFadeTimer = 1;
constexpr ULONGLONG kFadeMilliseconds = 150;

using caption::Part;

// The user's animation setting ("Show animations in Windows"); on when unknown.
bool AnimationsOn() {
  BOOL on = TRUE;
  if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0)) return true;
  return on != FALSE;
}

void SetAlpha(HWND hwnd, std::uint8_t alpha) {
  const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
}

bool IsSizable(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX) != 0; }

}  // namespace

caption::Layout Window::CaptionLayout() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return caption::LayOut(client.right, client.bottom, dpi_, flags_);
}

void Window::InvalidateStrip() const {
  const caption::Layout layout = CaptionLayout();
  const RECT strip{0, 0, layout.strip.right, layout.strip.bottom};
  InvalidateRect(hwnd_, &strip, FALSE);
}

// The background (and label) brush in the skin's current colours.
void Window::RemakeBrush() noexcept {
  backgroundBrush_.Reset(CreateSolidBrush(toolkit::SkinColoursFor(background_, highContrast_).background));
}

// The program icon at the window's DPI; the ones shown before go once replaced.
void Window::LoadIcons() noexcept {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto load = [&](int metric) {
    const int size = GetSystemMetricsForDpi(metric, dpi_);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, 0));
  };
  HICON big = load(SM_CXICON);
  HICON small = load(SM_CXSMICON);
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  bigIcon_.Reset(big);
  smallIcon_.Reset(small);
}

HWND Window::CreateHostWindow(std::string_view title, int width, int height, bool sizable, bool inTaskbar) {
  // Borderless popup; WS_SYSMENU and WS_MINIMIZEBOX keep the taskbar entry's
  // minimise/restore and the system menu working. No WS_THICKFRAME: the size
  // is fixed. A "sizable" window only gains maximising.
  DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  if (sizable) style |= WS_MAXIMIZEBOX;
  const DWORD exStyle = inTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  HWND hwnd = CreateWindowExW(exStyle, kHostWindowClass, Utf8ToWide(title).c_str(), style, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd) return nullptr;
  // The DPI is known only once the window exists: size and centre it now, in
  // the work area of the monitor it landed on.
  dpi_ = toolkit::WindowDpi(hwnd);
  highContrast_ = toolkit::HighContrastOn();
  width96_ = width;
  height96_ = height;
  const int w = caption::Scale(width, dpi_);
  const int h = caption::Scale(height, dpi_);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const caption::Rect work{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
  const caption::Rect placed = caption::CentreIn(work, w, h);
  SetWindowPos(hwnd, nullptr, placed.left, placed.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  LoadIcons();
  return hwnd;
}

void Window::BindWindow(HWND host, std::uint32_t background, std::uint32_t styleFlags, std::uint8_t alpha) {
  if (!host || toolkit::HostOf(host) != this) return;
  background_ = background;
  flags_ = styleFlags;
  alpha_ = alpha;
  RemakeBrush();
  // A hidden window takes its opacity when shown: under Wine every change to
  // the children of a layered window costs far more than to those of a plain
  // one, and they are still being created and filled now.
  if (IsWindowVisible(host)) SetAlpha(host, alpha);
  InvalidateRect(host, nullptr, TRUE);
}

void Window::SetDefaultButton(const Button& button) {
  defaultButton_ = button.Handle();
  // Enter presses it and it looks so; the outline appears with the window.
  SendMessageW(defaultButton_, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
}

void Window::Show(Animation animation) {
  if (!hwnd_) return;
  if (animation == Animation::FadeIn && AnimationsOn()) {
    // Shown at once (visible, active, taking input) but transparent; the timer
    // raises the opacity. AnimateWindow would block the thread meanwhile.
    // With animations turned off in Windows, the window simply appears.
    SetAlpha(hwnd_, 0);
    fadeStart_ = GetTickCount64();
    SetTimer(hwnd_, kFadeTimer, 15, nullptr);
  } else {
    SetAlpha(hwnd_, alpha_);
  }
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

void Window::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) {
    KillTimer(hwnd_, kFadeTimer);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
  hwnd_ = nullptr;
  backgroundBrush_.Reset();
  // The icons stay: a window that outlives this object still shows them.
  (void)bigIcon_.Release();
  (void)smallIcon_.Release();
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (window) window->hwnd_ = hwnd;
  }
  if (message == WM_DESTROY) {
    // The host is the program's main window: however it goes (its close box,
    // or a close sent from another thread or process, which is handled inside
    // GetMessageW and would leave it waiting), the thread's message loop must
    // end. A posted quit is what makes GetMessageW return.
    PostQuitMessage(0);
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Late messages must not reach the object once the window is gone.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->hwnd_ = nullptr;
    window->bigIcon_.Reset();
    window->smallIcon_.Reset();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return window->HandleMessage(message, wParam, lParam);
}

// One handler per message. A handler that returns the message's result ends
// it; after one that returns a bool, false, and after one that returns
// nothing, the message goes on to the system's default processing. The
// handlers are defined below as inline: HandleMessage is their one caller, and
// they compile into it as the cases of one switch would.
LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_NCHITTEST: return OnHitTest(lParam);
    case WM_MOUSEMOVE: return OnMouseMove(lParam);
    case WM_MOUSELEAVE: return OnMouseLeave();
    case WM_LBUTTONDOWN: return OnLeftButtonDown(lParam);
    case WM_LBUTTONUP: return OnLeftButtonUp(lParam);
    case WM_CAPTURECHANGED: return OnCaptureChanged();
    case WM_SYSCOMMAND:
      if (OnSysCommand(wParam)) return 0;
      break;
    case WM_GETMINMAXINFO:
      if (OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam))) return 0;
      break;
    case WM_DPICHANGED: return OnDpiChanged(wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_PAINT: return OnPaint();
    case WM_SETTEXT: return OnSetText(wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return OnControlColour(reinterpret_cast<HDC>(wParam));
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: OnColoursChanged(message); break;
    case WM_GETOBJECT:
      if (const LRESULT object = toolkit::AnswerGetObject(hwnd_, wParam, lParam)) return object;
      break;
    case WM_COMMAND:
      // From a control (lParam is its window): its event.
      if (lParam && toolkit::DispatchCommand(wParam, lParam)) return 0;
      break;
    case WM_TIMER:
      if (OnTimer(wParam)) return 0;
      break;
    case WM_ACTIVATE: OnActivate(wParam); break;
    case WM_SETFOCUS: return OnSetFocus();
    case WM_DESTROY: KillTimer(hwnd_, kFadeTimer); break;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

inline caption::Part Window::PartAt(LPARAM clientPoint) const {
  return caption::HitTest(CaptionLayout(), static_cast<short>(LOWORD(clientPoint)),
                          static_cast<short>(HIWORD(clientPoint)));
}

inline LRESULT Window::OnHitTest(LPARAM screenPoint) noexcept {
  POINT point{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
  ScreenToClient(hwnd_, &point);
  // The caption buttons are ours and react to client-area mouse messages;
  // the rest of the strip drags the window. Never a sizing code.
  switch (caption::HitTest(CaptionLayout(), point.x, point.y)) {
    case Part::Caption: return HTCAPTION;
    case Part::Outside: return HTNOWHERE;
    default: return HTCLIENT;
  }
}

inline LRESULT Window::OnMouseMove(LPARAM clientPoint) noexcept {
  const Part part = PartAt(clientPoint);
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd_;
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
  if (part != hot_) {
    hot_ = part;
    InvalidateStrip();
  }
  return 0;
}

inline LRESULT Window::OnMouseLeave() noexcept {
  tracking_ = false;
  if (hot_ != Part::Outside) {
    hot_ = Part::Outside;
    InvalidateStrip();
  }
  return 0;
}

inline LRESULT Window::OnLeftButtonDown(LPARAM clientPoint) noexcept {
  const Part part = PartAt(clientPoint);
  if (part == Part::Close || part == Part::Minimize || part == Part::Maximize) {
    pressed_ = hot_ = part;
    SetCapture(hwnd_);
    InvalidateStrip();
  }
  return 0;
}

inline LRESULT Window::OnLeftButtonUp(LPARAM clientPoint) noexcept {
  const HWND hwnd = hwnd_;
  const Part pressed = pressed_;
  if (pressed == Part::Outside) return 0;
  const Part under = PartAt(clientPoint);
  pressed_ = Part::Outside;
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateStrip();
  if (under != pressed) return 0;  // released elsewhere: no action
  if (pressed == Part::Close) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  else if (pressed == Part::Minimize) ShowWindow(hwnd, SW_MINIMIZE);
  else if (pressed == Part::Maximize && IsSizable(hwnd)) ShowWindow(hwnd, IsZoomed(hwnd) ? SW_RESTORE : SW_MAXIMIZE);
  return 0;
}

inline LRESULT Window::OnCaptureChanged() noexcept {
  if (pressed_ != Part::Outside) {
    pressed_ = Part::Outside;
    InvalidateStrip();
  }
  return 0;
}

// A window of fixed size refuses to be maximised or sized.
inline bool Window::OnSysCommand(WPARAM wParam) noexcept {
  const WPARAM command = wParam & 0xFFF0;
  return !IsSizable(hwnd_) && (command == SC_MAXIMIZE || command == SC_SIZE);
}

inline bool Window::OnGetMinMaxInfo(MINMAXINFO* info) noexcept {
  if (IsSizable(hwnd_) || width96_ <= 0) return false;
  const POINT size{caption::Scale(width96_, dpi_), caption::Scale(height96_, dpi_)};
  info->ptMinTrackSize = info->ptMaxTrackSize = info->ptMaxSize = size;
  return true;
}

inline LRESULT Window::OnDpiChanged(WPARAM wParam, LPARAM lParam) noexcept {
  dpi_ = HIWORD(wParam);
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  toolkit::RescaleControls(hwnd_, dpi_);
  LoadIcons();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return 0;
}

inline LRESULT Window::OnEraseBackground(HDC dc) noexcept {
  // Themed controls paint their corners from the parent's background.
  RECT client{};
  GetClientRect(hwnd_, &client);
  SetBkColor(dc, toolkit::SkinColoursFor(background_, highContrast_).background);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  return 1;
}

inline LRESULT Window::OnPaint() noexcept {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  PaintBuffered(dc);
  EndPaint(hwnd_, &ps);
  return 0;
}

inline LRESULT Window::OnSetText(WPARAM wParam, LPARAM lParam) noexcept {
  const LRESULT result = DefWindowProcW(hwnd_, WM_SETTEXT, wParam, lParam);
  InvalidateStrip();
  return result;
}

inline LRESULT Window::OnControlColour(HDC dc) noexcept {
  // Text and background from one set of colours: the theme's text colour
  // on the skin's fixed background could be white on white.
  const toolkit::SkinColours colours = toolkit::SkinColoursFor(background_, highContrast_);
  SetBkColor(dc, colours.background);
  SetTextColor(dc, colours.labelText);
  if (!backgroundBrush_) RemakeBrush();
  return reinterpret_cast<LRESULT>(backgroundBrush_.Get());
}

inline void Window::OnColoursChanged(UINT message) noexcept {
  // High contrast may have been turned on or off, or its theme's colours
  // changed: repaint everything, the controls included, in the new ones.
  const bool wasHighContrast = highContrast_;
  highContrast_ = toolkit::HighContrastOn();
  if (message == WM_SETTINGCHANGE && highContrast_ == wasHighContrast) return;
  if (message == WM_SYSCOLORCHANGE) {
    // Common controls learn of new system colours from their parent.
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
  }
  RemakeBrush();
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The fade-in's steps; other timers are not the window's.
inline bool Window::OnTimer(WPARAM timer) noexcept {
  if (timer != kFadeTimer) return false;
  const ULONGLONG elapsed = GetTickCount64() - fadeStart_;
  if (elapsed >= kFadeMilliseconds) {
    KillTimer(hwnd_, kFadeTimer);
    SetAlpha(hwnd_, alpha_);
  } else {
    SetAlpha(hwnd_, static_cast<std::uint8_t>(alpha_ * elapsed / kFadeMilliseconds));
  }
  return true;
}

// Going inactive, the window remembers which of its controls had the focus.
inline void Window::OnActivate(WPARAM wParam) noexcept {
  if (LOWORD(wParam) != WA_INACTIVE) return;
  HWND focus = GetFocus();
  if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
}

inline LRESULT Window::OnSetFocus() noexcept {
  // Give the keyboard to the control that had it, else the first tab stop.
  HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) ? lastFocus_ : nullptr;
  if (!target) target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  if (target) SetFocus(target);
  return 0;
}
