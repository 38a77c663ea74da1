#pragma once
// What the toolkit's source files share among themselves; not for the program.
#include <windows.h>

#include "platform/caption_layout.h"
#include "toolkit/toolkit_win.h"

struct IAccPropServices;

namespace toolkit {

// What one toolkit file needs of the state that another file's class keeps.
struct Internals {
  // The host window class's window procedure.
  static WNDPROC HostWindowProc() { return &Window::WindowProc; }
  // The caption strip's layout of a host, at its DPI and caption flags.
  static caption::Layout CaptionLayout(const Window& window) { return window.CaptionLayout(); }
  // The caption part under the mouse, and the one held down.
  static caption::Part Hot(const Window& window) { return window.hot_; }
  static caption::Part Pressed(const Window& window) { return window.pressed_; }
  static HWND DefaultButton(const Window& window) { return window.defaultButton_; }
  static EventHandler OnClick(const Button& button) { return button.onClick_; }
  static EventHandler OnSelChange(const ComboBox& comboBox) { return comboBox.onSelChange_; }
};

// The toolkit's default font at `dpi` (created on first use, kept for the run).
HFONT DefaultFont(unsigned dpi);
// The DPI of the window's monitor (96 when unknown).
unsigned WindowDpi(HWND hwnd);
// The host window class's atom; 0 before GlobalInit or when it failed.
ATOM HostClassAtom();
// The Window object behind a host window, or null for any other window.
Window* HostOf(HWND hwnd);

// Ties a freshly created control to the toolkit: its 96-DPI rectangle (for
// later DPI changes), the keyboard subclass, the default font, and the object
// pointer in GWLP_USERDATA. It must have been created at its place for the
// host's current DPI; this gives it that DPI's font.
enum class ControlKind { Label, Button, ComboBox };
void AttachControl(HWND control, ControlKind kind, void* object, int x, int y, int width, int height);
// Moves and re-fonts every attached child of `host` for `dpi`.
void RescaleControls(HWND host, unsigned dpi);
// High contrast, as the system reports it (SPI_GETHIGHCONTRAST) unless a test
// or a screenshot forced it: state 1 on, 0 off, -1 back to the system. Wine
// has no high-contrast mode, so this is the only way to reach it there.
bool HighContrastOn();
void OverrideHighContrast(int state);
// The skin's colours for a background (red in the low byte): the fixed look,
// or with high contrast on, the system colours of the user's theme.
struct SkinColours {
  struct Pair {
    COLORREF fill;
    COLORREF ink;
  };
  COLORREF background;
  COLORREF labelText;
  COLORREF captionText;  // also the caption buttons' glyphs
  COLORREF frame;
  Pair hot;
  Pair pressed;
  Pair closeHot;
  Pair closePressed;
};
SkinColours SkinColoursFor(std::uint32_t background, bool highContrast);
// A host's answer to WM_GETOBJECT: for its client object, Windows' standard
// one that also lists the caption buttons as push buttons; otherwise 0, and
// the default answers.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) noexcept;
// A control's answer to WM_GETOBJECT: for the window object of a host's last
// control, Windows' standard one from which next leads on to the caption
// buttons; otherwise 0, and the default answers.
LRESULT AnswerControlGetObject(HWND control, WPARAM wParam, LPARAM lParam) noexcept;
// Gives a control the name screen readers announce (dynamic annotation of
// its client object); false when the system cannot keep it.
bool AnnotateName(HWND control, const wchar_t* name);
// Takes back the name AnnotateName gave, when the control goes.
void ClearAnnotatedName(HWND control);
// Where AnnotateName gets IAccPropServices (null: from oleacc, the default),
// so that a test can watch what is annotated where oleacc keeps nothing.
using AccPropServicesFactory = HRESULT (*)(IAccPropServices** services);
void OverrideAccPropServices(AccPropServicesFactory factory);
// Routes a host's WM_COMMAND to the control object's handler; true if handled.
// Called from a window procedure: no exception of the handler gets through.
bool DispatchCommand(WPARAM wParam, LPARAM lParam) noexcept;

}  // namespace toolkit
