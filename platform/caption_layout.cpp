#include "platform/caption_layout.h"

#include <cstdint>

namespace caption {

int Rescale(int value, unsigned fromDpi, unsigned toDpi) {
  if (fromDpi == 0) fromDpi = kBaseDpi;
  if (toDpi == 0) toDpi = kBaseDpi;
  // 64-bit so that large coordinates cannot overflow; round halves away from
  // zero like MulDiv, so native and Windows results agree.
  const std::int64_t product = static_cast<std::int64_t>(value) * toDpi;
  const std::int64_t half = fromDpi / 2;
  const std::int64_t rounded = product >= 0 ? (product + half) / fromDpi : -((-product + half) / fromDpi);
  return static_cast<int>(rounded);
}

int Scale(int value, unsigned dpi) { return Rescale(value, kBaseDpi, dpi); }

Rect ScaleRect(const Rect& rect96, unsigned dpi) {
  // Scale the origin and the size separately so that equal 96-DPI sizes stay
  // equal at every DPI, wherever they sit.
  const int left = Scale(rect96.left, dpi);
  const int top = Scale(rect96.top, dpi);
  return {left, top, left + Scale(rect96.Width(), dpi), top + Scale(rect96.Height(), dpi)};
}

Layout LayOut(int width, int height, unsigned dpi, std::uint32_t flags) {
  Layout layout;
  layout.width = width;
  layout.height = height;
  const int stripHeight = Scale(kStripHeight, dpi) < height ? Scale(kStripHeight, dpi) : height;
  layout.strip = {0, 0, width, stripHeight};

  int right = width;
  auto takeButton = [&](std::uint32_t flag) -> Rect {
    if (!(flags & flag)) return {};
    const int buttonWidth = Scale(kButtonWidth, dpi);
    const int left = right - buttonWidth > 0 ? right - buttonWidth : 0;
    const Rect button{left, 0, right, stripHeight};
    right = left;
    return button;
  };
  layout.close = takeButton(kClose);
  layout.maximize = takeButton(kMaximize);
  layout.minimize = takeButton(kMinimize);

  int left = Scale(kTextInset, dpi);
  if (flags & kIcon) {
    const int size = Scale(kIconSize, dpi);
    const int top = (stripHeight - size) / 2;
    layout.icon = {left, top, left + size, top + size};
    left += size + Scale(6, dpi);
  }
  if ((flags & kText) && left < right) layout.text = {left, 0, right, stripHeight};
  return layout;
}

Part HitTest(const Layout& layout, int x, int y) {
  if (x < 0 || y < 0 || x >= layout.width || y >= layout.height) return Part::Outside;
  if (layout.close.Contains(x, y)) return Part::Close;
  if (layout.maximize.Contains(x, y)) return Part::Maximize;
  if (layout.minimize.Contains(x, y)) return Part::Minimize;
  if (layout.strip.Contains(x, y)) return Part::Caption;
  return Part::Client;
}

Rect CentreIn(const Rect& workArea, int width, int height) {
  int left = workArea.left + (workArea.Width() - width) / 2;
  int top = workArea.top + (workArea.Height() - height) / 2;
  if (left < workArea.left) left = workArea.left;
  if (top < workArea.top) top = workArea.top;
  return {left, top, left + width, top + height};
}

}  // namespace caption
