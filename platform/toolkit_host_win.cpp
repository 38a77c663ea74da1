// The host window: borderless, fixed size, skinned by us with a caption strip
// that drags the window and carries its own minimise / maximise / close buttons.
#include <windows.h>

#include "platform/caption_layout.h"
#include "platform/toolkit_shared_win.h"
#include "platform/wide_text.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT_PTR kFadeTimer = 1;
constexpr ULONGLONG kFadeMilliseconds = 150;
constexpr int kFadeAnimation = 3;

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

void Window::Show(int animation) {
  if (!hwnd_) return;
  if (animation == kFadeAnimation && AnimationsOn()) {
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

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  HWND hwnd = hwnd_;
  switch (message) {
    case WM_NCHITTEST: {
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(hwnd, &point);
      // The caption buttons are ours and react to client-area mouse messages;
      // the rest of the strip drags the window. Never a sizing code.
      switch (caption::HitTest(CaptionLayout(), point.x, point.y)) {
        case Part::Caption: return HTCAPTION;
        case Part::Outside: return HTNOWHERE;
        default: return HTCLIENT;
      }
    }
    case WM_MOUSEMOVE: {
      const Part part =
          caption::HitTest(CaptionLayout(), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd;
        tracking_ = TrackMouseEvent(&track) != FALSE;
      }
      if (part != hot_) {
        hot_ = part;
        InvalidateStrip();
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (hot_ != Part::Outside) {
        hot_ = Part::Outside;
        InvalidateStrip();
      }
      return 0;
    case WM_LBUTTONDOWN: {
      const Part part =
          caption::HitTest(CaptionLayout(), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (part == Part::Close || part == Part::Minimize || part == Part::Maximize) {
        pressed_ = hot_ = part;
        SetCapture(hwnd);
        InvalidateStrip();
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const Part pressed = pressed_;
      if (pressed == Part::Outside) return 0;
      const Part under =
          caption::HitTest(CaptionLayout(), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      pressed_ = Part::Outside;
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateStrip();
      if (under != pressed) return 0;  // released elsewhere: no action
      if (pressed == Part::Close) PostMessageW(hwnd, WM_CLOSE, 0, 0);
      else if (pressed == Part::Minimize) ShowWindow(hwnd, SW_MINIMIZE);
      else if (pressed == Part::Maximize && IsSizable(hwnd))
        ShowWindow(hwnd, IsZoomed(hwnd) ? SW_RESTORE : SW_MAXIMIZE);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed_ != Part::Outside) {
        pressed_ = Part::Outside;
        InvalidateStrip();
      }
      return 0;
    case WM_SYSCOMMAND: {
      const WPARAM command = wParam & 0xFFF0;
      if (!IsSizable(hwnd) && (command == SC_MAXIMIZE || command == SC_SIZE)) return 0;
      break;
    }
    case WM_GETMINMAXINFO:
      if (!IsSizable(hwnd) && width96_ > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const POINT size{caption::Scale(width96_, dpi_), caption::Scale(height96_, dpi_)};
        info->ptMinTrackSize = info->ptMaxTrackSize = info->ptMaxSize = size;
        return 0;
      }
      break;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wParam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      toolkit::RescaleControls(hwnd, dpi_);
      LoadIcons();
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_ERASEBKGND: {
      // Themed controls paint their corners from the parent's background.
      RECT client{};
      GetClientRect(hwnd, &client);
      SetBkColor(reinterpret_cast<HDC>(wParam), toolkit::SkinColoursFor(background_, highContrast_).background);
      ExtTextOutW(reinterpret_cast<HDC>(wParam), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
      return 1;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintBuffered(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateStrip();
      return result;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Text and background from one set of colours: the theme's text colour
      // on the skin's fixed background could be white on white.
      HDC dc = reinterpret_cast<HDC>(wParam);
      const toolkit::SkinColours colours = toolkit::SkinColoursFor(background_, highContrast_);
      SetBkColor(dc, colours.background);
      SetTextColor(dc, colours.labelText);
      if (!backgroundBrush_) RemakeBrush();
      return reinterpret_cast<LRESULT>(backgroundBrush_.Get());
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: {
      // High contrast may have been turned on or off, or its theme's colours
      // changed: repaint everything, the controls included, in the new ones.
      const bool wasHighContrast = highContrast_;
      highContrast_ = toolkit::HighContrastOn();
      if (message == WM_SETTINGCHANGE && highContrast_ == wasHighContrast) break;
      if (message == WM_SYSCOLORCHANGE) {
        // Common controls learn of new system colours from their parent.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
          SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
      }
      RemakeBrush();
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    }
    case WM_GETOBJECT:
      if (const LRESULT object = toolkit::AnswerGetObject(hwnd, wParam, lParam)) return object;
      break;
    case WM_COMMAND:
      if (lParam && toolkit::DispatchCommand(wParam, lParam)) return 0;
      break;
    case WM_TIMER:
      if (wParam == kFadeTimer) {
        const ULONGLONG elapsed = GetTickCount64() - fadeStart_;
        if (elapsed >= kFadeMilliseconds) {
          KillTimer(hwnd, kFadeTimer);
          SetAlpha(hwnd, alpha_);
        } else {
          SetAlpha(hwnd, static_cast<std::uint8_t>(alpha_ * elapsed / kFadeMilliseconds));
        }
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocus_ = focus;
      }
      break;
    case WM_SETFOCUS: {
      // Give the keyboard to the control that had it, else the first tab stop.
      HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd, lastFocus_) ? lastFocus_ : nullptr;
      if (!target) target = GetNextDlgTabItem(hwnd, nullptr, FALSE);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_DESTROY: KillTimer(hwnd, kFadeTimer); break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
