// The host window: borderless, fixed size, skinned by us with a caption strip
// that drags the window and carries its own minimise / maximise / close buttons.
#include <windows.h>

#include "platform/caption_layout.h"
#include "platform/toolkit_shared_win.h"
#include "platform/wide_text.h"

namespace {

constexpr UINT_PTR kFadeTimer = 1;
constexpr ULONGLONG kFadeMilliseconds = 150;
constexpr int kFadeAnimation = 3;

constexpr COLORREF kCaptionTextColour = RGB(40, 40, 48);
constexpr COLORREF kBorderColour = RGB(200, 200, 210);
constexpr COLORREF kHotColour = RGB(229, 229, 234);
constexpr COLORREF kPressedColour = RGB(204, 204, 212);
constexpr COLORREF kCloseHotColour = RGB(232, 17, 35);
constexpr COLORREF kClosePressedColour = RGB(241, 112, 122);

using caption::Part;

// The colour arrives with red in the low byte, which is COLORREF's layout.
COLORREF ToColour(std::uint32_t rgb) { return static_cast<COLORREF>(rgb & 0xFFFFFF); }

caption::Layout LayoutOf(HWND hwnd, const Window& window) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return caption::LayOut(client.right, client.bottom, window.dpi_, window.flags_);
}

void FillSolid(HDC dc, const caption::Rect& r, COLORREF colour) {
  const RECT rect{r.left, r.top, r.right, r.bottom};
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// Glyphs are drawn with lines rather than taken from a symbol font, so they
// look the same on every system and scale with the DPI.
void DrawButton(HDC dc, const caption::Rect& r, Part part, bool hot, bool pressed, bool maximised,
                unsigned dpi) {
  if (r.Empty()) return;
  const bool isClose = part == Part::Close;
  if (pressed) FillSolid(dc, r, isClose ? kClosePressedColour : kPressedColour);
  else if (hot) FillSolid(dc, r, isClose ? kCloseHotColour : kHotColour);
  const COLORREF ink = isClose && (hot || pressed) ? RGB(255, 255, 255) : kCaptionTextColour;
  HPEN pen = CreatePen(PS_SOLID, caption::Scale(1, dpi), ink);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int half = caption::Scale(5, dpi);
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  switch (part) {
    case Part::Close:
      Line(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
      Line(dc, cx + half, cy - half, cx - half - 1, cy + half + 1);
      break;
    case Part::Minimize:
      Line(dc, cx - half, cy, cx + half + 1, cy);
      break;
    case Part::Maximize:
      if (maximised) {
        const int step = caption::Scale(2, dpi);
        Rectangle(dc, cx - half, cy - half + step, cx + half + 1 - step, cy + half + 1);
        Line(dc, cx - half + step, cy - half + step, cx - half + step, cy - half);
        Line(dc, cx - half + step, cy - half, cx + half, cy - half);
        Line(dc, cx + half, cy - half, cx + half, cy + half - step + 1);
      } else {
        Rectangle(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
      }
      break;
    default:
      break;
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void Paint(HWND hwnd, const Window& window, HDC dc) {
  const caption::Layout layout = LayoutOf(hwnd, window);
  FillSolid(dc, {0, 0, layout.width, layout.height}, ToColour(window.background_));

  if (!layout.icon.Empty() && window.smallIcon_) {
    DrawIconEx(dc, layout.icon.left, layout.icon.top, window.smallIcon_, layout.icon.Width(),
               layout.icon.Height(), 0, nullptr, DI_NORMAL);
  }
  if (!layout.text.Empty()) {
    wchar_t title[256];
    const int length = GetWindowTextW(hwnd, title, 256);
    HGDIOBJ oldFont = SelectObject(dc, toolkit::DefaultFont(window.dpi_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kCaptionTextColour);
    RECT text{layout.text.left, layout.text.top, layout.text.right, layout.text.bottom};
    DrawTextW(dc, title, length, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
  }
  const Part hot = static_cast<Part>(window.hot_);
  const Part pressed = static_cast<Part>(window.pressed_);
  const bool maximised = IsZoomed(hwnd) != FALSE;
  // While a button is held, it looks pressed only while the mouse is over it.
  for (Part part : {Part::Close, Part::Maximize, Part::Minimize}) {
    const caption::Rect& r = part == Part::Close ? layout.close : part == Part::Maximize ? layout.maximize
                                                                                          : layout.minimize;
    DrawButton(dc, r, part, hot == part && pressed == Part::Outside, pressed == part && hot == part, maximised,
               window.dpi_);
  }
  // A hairline frame keeps the borderless window apart from what lies behind.
  HPEN pen = CreatePen(PS_SOLID, 1, kBorderColour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, layout.width, layout.height);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void PaintBuffered(HWND hwnd, const Window& window, HDC target) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC memory = CreateCompatibleDC(target);
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(target, client.right, client.bottom) : nullptr;
  if (!bitmap) {
    if (memory) DeleteDC(memory);
    Paint(hwnd, window, target);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  Paint(hwnd, window, memory);
  BitBlt(target, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void LoadIcons(HWND hwnd, Window& window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto load = [&](int metric) {
    const int size = GetSystemMetricsForDpi(metric, window.dpi_);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, 0));
  };
  HICON big = load(SM_CXICON);
  HICON small = load(SM_CXSMICON);
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (window.bigIcon_) DestroyIcon(window.bigIcon_);
  if (window.smallIcon_) DestroyIcon(window.smallIcon_);
  window.bigIcon_ = big;
  window.smallIcon_ = small;
}

void SetAlpha(HWND hwnd, std::uint8_t alpha) {
  const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
}

bool IsSizable(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX) != 0; }

void InvalidateStrip(HWND hwnd, const Window& window) {
  const caption::Layout layout = LayoutOf(hwnd, window);
  const RECT strip{0, 0, layout.strip.right, layout.strip.bottom};
  InvalidateRect(hwnd, &strip, FALSE);
}

}  // namespace

HWND Window::CreateHostWindow(std::string_view title, int width, int height, bool sizable, bool inTaskbar) {
  // Borderless popup; WS_SYSMENU and WS_MINIMIZEBOX keep the taskbar entry's
  // minimise/restore and the system menu working. No WS_THICKFRAME: the size
  // is fixed. A "sizable" window only gains maximising.
  DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  if (sizable) style |= WS_MAXIMIZEBOX;
  const DWORD exStyle = inTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  HWND hwnd = CreateWindowExW(exStyle, kHostWindowClass, GbkToWide(title).c_str(), style, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd) return nullptr;
  // The DPI is known only once the window exists: size and centre it now, in
  // the work area of the monitor it landed on.
  dpi_ = toolkit::WindowDpi(hwnd);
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
  LoadIcons(hwnd, *this);
  return hwnd;
}

void Window::BindWindow(HWND host, std::uint32_t background, std::uint32_t styleFlags, std::uint8_t alpha,
                        bool /*blurBehind: not drawn; the skin is opaque*/) {
  if (!host || toolkit::HostOf(host) != this) return;
  background_ = background;
  flags_ = styleFlags;
  alpha_ = alpha;
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  backgroundBrush_ = CreateSolidBrush(ToColour(background));
  SetAlpha(host, alpha);
  InvalidateRect(host, nullptr, TRUE);
}

void Window::Show(int animation) {
  if (!hwnd_) return;
  if (animation == kFadeAnimation) {
    // Shown at once (visible, active, taking input) but transparent; the timer
    // raises the opacity. AnimateWindow would block the thread meanwhile.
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
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  backgroundBrush_ = nullptr;
  // The icons stay: a window that outlives this object still shows them.
  bigIcon_ = smallIcon_ = nullptr;
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    if (window) window->hwnd_ = hwnd;
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Late messages must not reach the object once the window is gone.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->hwnd_ = nullptr;
    if (window->bigIcon_) DestroyIcon(window->bigIcon_);
    if (window->smallIcon_) DestroyIcon(window->smallIcon_);
    window->bigIcon_ = window->smallIcon_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return window->HandleMessage(message, wParam, lParam);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = hwnd_;
  switch (message) {
    case WM_NCHITTEST: {
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(hwnd, &point);
      // The caption buttons are ours and react to client-area mouse messages;
      // the rest of the strip drags the window. Never a sizing code.
      switch (caption::HitTest(LayoutOf(hwnd, *this), point.x, point.y)) {
        case Part::Caption: return HTCAPTION;
        case Part::Outside: return HTNOWHERE;
        default: return HTCLIENT;
      }
    }
    case WM_MOUSEMOVE: {
      const int part = static_cast<int>(
          caption::HitTest(LayoutOf(hwnd, *this), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd;
        tracking_ = TrackMouseEvent(&track) != FALSE;
      }
      if (part != hot_) {
        hot_ = part;
        InvalidateStrip(hwnd, *this);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (hot_ != static_cast<int>(Part::Outside)) {
        hot_ = static_cast<int>(Part::Outside);
        InvalidateStrip(hwnd, *this);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      const Part part =
          caption::HitTest(LayoutOf(hwnd, *this), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (part == Part::Close || part == Part::Minimize || part == Part::Maximize) {
        pressed_ = hot_ = static_cast<int>(part);
        SetCapture(hwnd);
        InvalidateStrip(hwnd, *this);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const Part pressed = static_cast<Part>(pressed_);
      if (pressed == Part::Outside) return 0;
      const Part under =
          caption::HitTest(LayoutOf(hwnd, *this), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      pressed_ = static_cast<int>(Part::Outside);
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateStrip(hwnd, *this);
      if (under != pressed) return 0;  // released elsewhere: no action
      if (pressed == Part::Close) PostMessageW(hwnd, WM_CLOSE, 0, 0);
      else if (pressed == Part::Minimize) ShowWindow(hwnd, SW_MINIMIZE);
      else if (pressed == Part::Maximize && IsSizable(hwnd)) ShowWindow(hwnd, IsZoomed(hwnd) ? SW_RESTORE : SW_MAXIMIZE);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed_ != static_cast<int>(Part::Outside)) {
        pressed_ = static_cast<int>(Part::Outside);
        InvalidateStrip(hwnd, *this);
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
      LoadIcons(hwnd, *this);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_ERASEBKGND: {
      // Themed controls paint their corners from the parent's background.
      RECT client{};
      GetClientRect(hwnd, &client);
      SetBkColor(reinterpret_cast<HDC>(wParam), ToColour(background_));
      ExtTextOutW(reinterpret_cast<HDC>(wParam), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
      return 1;
    }
    case WM_PRINTCLIENT:
      Paint(hwnd, *this, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintBuffered(hwnd, *this, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateStrip(hwnd, *this);
      return result;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, ToColour(background_));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      if (!backgroundBrush_) backgroundBrush_ = CreateSolidBrush(ToColour(background_));
      return reinterpret_cast<LRESULT>(backgroundBrush_);
    }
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
    case WM_DESTROY:
      KillTimer(hwnd, kFadeTimer);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
