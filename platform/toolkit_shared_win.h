#pragma once
// What the toolkit's source files share among themselves; not for the program.
#include <windows.h>

#include "platform/toolkit.h"

namespace toolkit {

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
// Draws the host's skin into `dc` (directly, or through an off-screen bitmap).
void PaintHost(HWND host, const Window& window, HDC dc);
void PaintHostBuffered(HWND host, const Window& window, HDC dc);
// Routes a host's WM_COMMAND to the control object's handler; true if handled.
bool DispatchCommand(WPARAM wParam, LPARAM lParam);

}  // namespace toolkit
