#pragma once
// The caption buttons a host draws, as its accessible objects list them.
#include <windows.h>

#include "platform/caption_layout.h"

namespace toolkit {

struct CaptionButton {
  caption::Part part;
  const char* name;  // UTF-8, from the language's table
};

// The caption buttons `host` shows, left to right, and their count (0 for a
// window that is no host); the layout they were taken from when asked.
int CaptionButtonsOf(HWND host, CaptionButton (&buttons)[3], caption::Layout* layoutOut);

// The rectangle of the button `part` in `layout` (client coordinates).
const caption::Rect& CaptionButtonRect(const caption::Layout& layout, caption::Part part);

}  // namespace toolkit
