#pragma once
// Geometry of the host window's caption strip, DPI scaling and hit-testing, as
// pure functions: the window procedure asks Windows for rectangles and the
// DPI, everything else is decided here (and tested without Windows).
#include <cstdint>

namespace caption {

// All sizes are in pixels at 96 DPI.
inline constexpr int kStripHeight = 30;  // leaves 10 px above the first control row at y = 40
inline constexpr int kButtonWidth = 34;  // one caption button, as tall as the strip
inline constexpr int kIconSize = 16;     // caption icon, when the flags ask for one
inline constexpr int kTextInset = 10;    // caption text's distance from the left edge
inline constexpr unsigned kBaseDpi = 96;

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A 96-DPI value at `dpi`, rounded to the nearest pixel (halves away from
// zero, as MulDiv does). A dpi of 0 is taken as 96.
int Scale(int value, unsigned dpi);
// A value measured at `fromDpi` expressed at `toDpi` (same rounding).
int Rescale(int value, unsigned fromDpi, unsigned toDpi);
Rect ScaleRect(const Rect& rect96, unsigned dpi);

// The caption elements a host window shows: the style flags of Window::BindWindow.
enum Flags : std::uint32_t { kIcon = 1, kText = 2, kClose = 4, kMaximize = 8, kMinimize = 16 };

enum class Part { Outside, Client, Caption, Close, Maximize, Minimize };

// The strip across the top of a window `width` x `height` (device pixels at
// `dpi`). Buttons sit at the right end, from right to left: close, maximise,
// minimise, each present only when its flag is set; absent ones are empty.
struct Layout {
  int width = 0;
  int height = 0;
  Rect strip;
  Rect icon;
  Rect text;
  Rect close;
  Rect maximize;
  Rect minimize;
};
Layout LayOut(int width, int height, unsigned dpi, std::uint32_t flags);

// What lies under the point (window-relative device pixels). Points beyond the
// window are Outside; the strip outside its buttons (the icon and text
// included) is Caption, which drags the window; everything below is Client.
Part HitTest(const Layout& layout, int x, int y);

// Top-left position that centres a width x height window in the work area.
// A window larger than the work area keeps its top-left corner inside it.
Rect CentreIn(const Rect& workArea, int width, int height);

}  // namespace caption
