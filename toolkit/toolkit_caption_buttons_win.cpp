/*
 * Lists the caption buttons a host window shows, in minimize, maximize, close order, each named
 * from the current language's texts. It also maps a button's part back to its rectangle in a
 * caption layout.
 */
#include "toolkit/toolkit_caption_buttons_win.h"

#include "platform/display_language_win.h"
#include "toolkit/toolkit_shared_win.h"

namespace toolkit {

using caption::Part;

int CaptionButtonsOf(HWND host, CaptionButton (&buttons)[3], caption::Layout* layoutOut) {
  const Window* window = HostOf(host);
  if (!window) return 0;
  const caption::Layout layout = Internals::CaptionLayout(*window);
  if (layoutOut) *layoutOut = layout;
  int count = 0;
  const WindowsTexts& texts = CurrentWindowsTexts();
  if (!layout.minimize.Empty()) buttons[count++] = {Part::Minimize, texts.minimizeButtonName};
  // The maximize slot takes the restore name while the window is zoomed.
  if (!layout.maximize.Empty())
    buttons[count++] = {Part::Maximize, IsZoomed(host) ? texts.restoreButtonName : texts.maximizeButtonName};
  if (!layout.close.Empty()) buttons[count++] = {Part::Close, texts.closeButtonName};
  return count;
}

const caption::Rect& CaptionButtonRect(const caption::Layout& layout, Part part) {
  // Any part other than Close or Maximize gets the minimize rectangle.
  return part == Part::Close ? layout.close : part == Part::Maximize ? layout.maximize : layout.minimize;
}

}  // namespace toolkit
