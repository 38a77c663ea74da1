// The floor for start-up time: what any program has to do to show Qorvix's
// main window, and nothing more. The same window size and styles, the same
// native controls (drop-down list, two labels, three buttons, one of them with
// the start icon, the tooltip) with the same texts in the same font, the
// caption text drawn once, and one conversion of a time stamp to local time.
// No program logic: no registry, no login file, no toolkit; the texts are
// those that qorvix.exe shows for the timing driver's login file.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <initializer_list>

#include "platform/startup_marks_win.h"
#include "resources/resource_ids_win.h"

namespace {

constexpr COLORREF kBackground = RGB(0xFE, 0xFE, 0xFF);
HBRUSH g_background = nullptr;
HFONT g_font = nullptr;

LRESULT CALLBACK FloorWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, g_background);
      HGDIOBJ old = SelectObject(dc, g_font);
      SetBkMode(dc, TRANSPARENT);
      RECT caption{10, 0, client.right - 68, 30};
      DrawTextW(dc, L"Qorvix V1.2", -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
      SelectObject(dc, old);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      return reinterpret_cast<LRESULT>(g_background);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

HWND Control(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, int x, int y,
             int width, int height) {
  HWND control =
      CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return control;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  StartupMark("entry");
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  g_background = CreateSolidBrush(kBackground);
  g_font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Microsoft YaHei");

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DROPSHADOW;
  windowClass.lpfnWndProc = FloorWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.lpszClassName = L"FloorWindow";
  RegisterClassExW(&windowClass);

  StartupMark("class registered");
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND window =
      CreateWindowExW(WS_EX_APPWINDOW, windowClass.lpszClassName, L"Qorvix V1.2",
                      WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, (work.left + work.right - 272) / 2,
                      (work.top + work.bottom - 215) / 2, 272, 215, nullptr, nullptr, instance, nullptr);

  StartupMark("host window created");
  // The one local-time conversion: the selected account's last login.
  const ULONGLONG stamp = (1700000000ULL + 11644473600ULL) * 10000000ULL;
  FILETIME utc{static_cast<DWORD>(stamp), static_cast<DWORD>(stamp >> 32)};
  FILETIME local{};
  SYSTEMTIME date{};
  FileTimeToLocalFileTime(&utc, &local);
  FileTimeToSystemTime(&local, &date);
  wchar_t lastLogin[64];
  std::swprintf(lastLogin, 64, L"上次登入: %d年%d月%d日", date.wYear, date.wMonth, date.wDay);

  HWND selector =
      Control(window, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1001, 30, 40, 180, 220);
  SendMessageW(selector, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 14);
  for (const wchar_t* name : {L"player_one", L"zhang_san", L"player_three"})
    SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendMessageW(selector, CB_SETCURSEL, 1, 0);
  StartupMark("selector created");
  Control(window, L"STATIC", L"用户昵称: 张三", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 1002, 30, 70, 200, 20);
  Control(window, L"STATIC", lastLogin, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 1003, 30, 100, 160, 20);
  HWND start = Control(window, L"BUTTON", L"启动", BS_DEFPUSHBUTTON | WS_TABSTOP, 1004, 28, 130, 80, 40);
  HANDLE startIcon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_START_BUTTON), IMAGE_ICON, 16, 16, 0);
  SendMessageW(start, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(startIcon));
  HWND fresh = Control(window, L"BUTTON", L"新建", BS_PUSHBUTTON | WS_TABSTOP, 1005, 122, 130, 40, 40);
  Control(window, L"BUTTON", L"关于", BS_PUSHBUTTON | WS_TABSTOP, 1006, 172, 130, 40, 40);

  StartupMark("controls created");
  HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                 instance, nullptr);
  SendMessageW(tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(fresh);
  wchar_t tip[] = L"新建用于快速切换的账户";
  tool.lpszText = tip;
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

  StartupMark("tooltip created");
  ShowWindow(window, SW_SHOW);
  StartupMark("show: ShowWindow");
  SetForegroundWindow(window);
  UpdateWindow(window);
  StartupMark("window shown");
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
