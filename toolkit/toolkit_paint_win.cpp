// Drawing of the host window's skin: background, caption strip with its text
// and buttons (normal, hot, pressed), and a hairline frame.
#include <windows.h>

#include "platform/caption_layout.h"
#include "toolkit/toolkit_shared_win.h"
#include "platform/unique_handle_win.h"

namespace {

using caption::Part;

// With ETO_OPAQUE and no text, ExtTextOutW only fills the rectangle with the background colour.
// The DC's background colour stays changed afterwards.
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
void DrawButton(HDC dc, const caption::Rect& r, Part part, bool hot, bool pressed, bool maximised, unsigned dpi,
                const toolkit::SkinColours& colours) noexcept {
  // An empty rectangle means the layout has no such button, so nothing is drawn.
  if (r.Empty()) return;
  const bool isClose = part == Part::Close;
  COLORREF ink = colours.captionText;
  // Pressed wins over hot. The close button has its own pair of fill and ink colours, and the
  // others share one.
  if (pressed || hot) {
    const toolkit::SkinColours::Pair& look =
        pressed ? (isClose ? colours.closePressed : colours.pressed) : (isClose ? colours.closeHot : colours.hot);
    FillSolid(dc, r, look.fill);
    ink = look.ink;
  }
  // The pen is one 96-DPI pixel wide, scaled to the window's DPI so the glyph strokes thicken with
  // it.
  const UniquePen pen(CreatePen(PS_SOLID, caption::Scale(1, dpi), ink));
  const SelectedObject penSelected(dc, pen.Get());
  const SelectedObject brushSelected(dc, GetStockObject(NULL_BRUSH));
  // This is the glyph's half-size, so each glyph spans roughly 2*half+1 pixels around the button's
  // centre.
  const int half = caption::Scale(5, dpi);
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  switch (part) {
    case Part::Close:
      // LineTo leaves out its end point, so the far ends get +1. Without it the cross would come
      // out one pixel short at the bottom right.
      Line(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
      Line(dc, cx + half, cy - half, cx - half - 1, cy + half + 1);
      break;
    case Part::Minimize: Line(dc, cx - half, cy, cx + half + 1, cy); break;
    case Part::Maximize:
      if (maximised) {
        const int step = caption::Scale(2, dpi);
        // The restore glyph is a front square moved down by `step` and narrowed by `step`. Three
        // lines then draw the top and right edges of the back square peeking out behind it.
        Rectangle(dc, cx - half, cy - half + step, cx + half + 1 - step, cy + half + 1);
        Line(dc, cx - half + step, cy - half + step, cx - half + step, cy - half);
        Line(dc, cx - half + step, cy - half, cx + half, cy - half);
        Line(dc, cx + half, cy - half, cx + half, cy + half - step + 1);
      } else {
        // Rectangle excludes its right and bottom edges, hence the +1 that makes the square match
        // the cross's extent.
        Rectangle(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
      }
      break;
    default: break;
  }
}

}  // namespace

void Window::Paint(HDC dc) const noexcept {
  const caption::Layout layout = CaptionLayout();
  const toolkit::SkinColours colours = toolkit::SkinColoursFor(background_, highContrast_);
  FillSolid(dc, {0, 0, layout.width, layout.height}, colours.background);

  // The icon is drawn only when the layout keeps room for it and an icon was loaded.
  if (!layout.icon.Empty() && smallIcon_) {
    DrawIconEx(dc, layout.icon.left, layout.icon.top, smallIcon_.Get(), layout.icon.Width(), layout.icon.Height(), 0,
               nullptr, DI_NORMAL);
  }
  if (!layout.text.Empty()) {
    wchar_t title[256];
    // Only the first 255 characters of the title are read; DT_END_ELLIPSIS trims whatever still
    // does not fit.
    const int length = GetWindowTextW(hwnd_, title, 256);
    const SelectedObject font(dc, toolkit::DefaultFont(dpi_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours.captionText);
    RECT text{layout.text.left, layout.text.top, layout.text.right, layout.text.bottom};
    // DT_NOPREFIX shows an '&' in the title as itself rather than as an underline marker.
    DrawTextW(dc, title, length, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  const Part hot = hot_;
  const Part pressed = pressed_;
  const bool maximised = IsZoomed(hwnd_) != FALSE;
  // While a button is held, it looks pressed only while the mouse is over it.
  for (Part part : {Part::Close, Part::Maximize, Part::Minimize}) {
    const caption::Rect& r = part == Part::Close      ? layout.close
                             : part == Part::Maximize ? layout.maximize
                                                      : layout.minimize;
    // A button looks hot only while no button is held. Example: Close held and the mouse moved
    // over Minimize gives hot=Minimize and pressed=Close, so Close draws plain and Minimize is not
    // hot either.
    DrawButton(dc, r, part, hot == part && pressed == Part::Outside, pressed == part && hot == part, maximised, dpi_,
               colours);
  }
  // A hairline frame keeps the borderless window apart from what lies behind.
  const UniquePen pen(CreatePen(PS_SOLID, 1, colours.frame));
  const SelectedObject penSelected(dc, pen.Get());
  const SelectedObject brushSelected(dc, GetStockObject(NULL_BRUSH));
  // With the null brush only the outline is drawn, at the outermost pixels and over everything
  // painted before it.
  Rectangle(dc, 0, 0, layout.width, layout.height);
}

// Painting into a memory bitmap and copying it in one BitBlt means the screen never shows the
// background drawn without its caption.
void Window::PaintBuffered(HDC target) const noexcept {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const UniqueMemoryDc memory(CreateCompatibleDC(target));
  const UniqueBitmap bitmap(memory ? CreateCompatibleBitmap(target, client.right, client.bottom) : nullptr);
  // If the memory DC or bitmap cannot be made, the window is painted straight onto the target
  // instead.
  if (!bitmap) {
    Paint(target);
    return;
  }
  // Declared after the DC and bitmap, this is destroyed first, so the bitmap is deselected before
  // either is freed.
  const SelectedObject selected(memory.Get(), bitmap.Get());
  Paint(memory.Get());
  BitBlt(target, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
}
