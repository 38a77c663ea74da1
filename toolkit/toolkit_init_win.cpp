// Module set-up, the default font and the message loop.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/caption_layout.h"
#include "toolkit/toolkit_shared_win.h"
#include "platform/wide_text_win.h"
#include "resources/resource_ids_win.h"

namespace {

ATOM g_hostAtom = 0;
std::wstring g_fontName = L"Microsoft YaHei";  // until Init names the language's face
int g_fontSize = 12;

// Fonts per DPI. A process meets very few DPIs (one per monitor); fonts live
// until the process ends (or Init names another font), because any control
// may still be using one: none is ever recycled while windows show it.
struct FontSlot {
  unsigned dpi = 0;
  HFONT font = nullptr;
};
std::vector<FontSlot> g_fonts;

// Kept as plain handles, let go here: an owner in each slot would make the
// vector's growth and teardown code that the program's size cannot afford.
void DropFonts() {
  for (FontSlot& slot : g_fonts) DeleteObject(slot.font);
  g_fonts.clear();
}

}  // namespace

namespace toolkit {

ATOM HostClassAtom() { return g_hostAtom; }

unsigned WindowDpi(HWND hwnd) {
  const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : 0;
  return dpi ? dpi : caption::kBaseDpi;
}

HFONT DefaultFont(unsigned dpi) {
  for (const FontSlot& slot : g_fonts)
    if (slot.dpi == dpi) return slot.font;
  // The size is a character (em) height in pixels, hence the negative height.
  // ClearType matches the rendering hint the program asks for.
  HFONT font = CreateFontW(-caption::Scale(g_fontSize, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, g_fontName.c_str());
  if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  g_fonts.push_back({dpi, font});
  return font;
}

Window* HostOf(HWND hwnd) {
  if (!hwnd || !g_hostAtom) return nullptr;
  if (static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM)) != g_hostAtom) return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace toolkit

void GlobalInit() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (ATOM atom = static_cast<ATOM>(GetClassInfoExW(instance, kHostWindowClass, &existing))) {
    g_hostAtom = atom;
    return;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DROPSHADOW;
  wc.lpfnWndProc = toolkit::Internals::HostWindowProc();
  wc.hInstance = instance;
  wc.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW, in its wide form
  wc.lpszClassName = kHostWindowClass;
  g_hostAtom = RegisterClassExW(&wc);
}

bool Init(std::string_view fontName, int fontSize) {
  if (!g_hostAtom) return false;
  std::wstring name = Utf8ToWide(fontName);
  if (!name.empty()) g_fontName = name;
  if (fontSize > 0) g_fontSize = fontSize;
  DropFonts();
  return true;
}

int MessageLoop(HWND window) {
  MSG msg{};
  while (IsWindow(window)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);  // WM_QUIT
    if (got == -1) break;                               // an error would repeat forever
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
