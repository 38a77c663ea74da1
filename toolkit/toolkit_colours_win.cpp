// The skin's colours: its own fixed look, or the system colours while high
// contrast is on, so that every part of the window follows the user's theme.
#include <windows.h>

#include "toolkit/toolkit_shared_win.h"

namespace {

// -1: ask the system; 0 or 1: forced (see OverrideHighContrast); -2: not yet
// decided. Screenshot builds (QORVIX_SCREENSHOT_HOOKS) also take
// QORVIX_HIGH_CONTRAST=1 from the environment, which is how the screenshots
// show high contrast under Wine; the release exe reads no such setting.
int g_highContrastOverride = -2;

}  // namespace

namespace toolkit {

void OverrideHighContrast(int state) { g_highContrastOverride = state < 0 ? -1 : state != 0; }

bool HighContrastOn() {
  if (g_highContrastOverride == -2) {
#ifdef QORVIX_SCREENSHOT_HOOKS
    wchar_t value[4] = {};
    const DWORD length = GetEnvironmentVariableW(L"QORVIX_HIGH_CONTRAST", value, 4);
    g_highContrastOverride = length == 1 && value[0] == L'1' ? 1 : -1;
#else
    g_highContrastOverride = -1;
#endif
  }
  if (g_highContrastOverride >= 0) return g_highContrastOverride != 0;
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)) return false;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

SkinColours SkinColoursFor(std::uint32_t background, bool highContrast) {
  if (!highContrast) {
    // The colour arrives with red in the low byte, which is COLORREF's layout.
    const COLORREF fill = static_cast<COLORREF>(background & 0xFFFFFF);
    return {
        fill,                // background
        RGB(0, 0, 0),        // labels: the skin owns the background, so it owns their text colour too
        RGB(40, 40, 48),     // caption text and glyphs
        RGB(200, 200, 210),  // frame
        {RGB(229, 229, 234), RGB(40, 40, 48)},     // hot
        {RGB(204, 204, 212), RGB(40, 40, 48)},     // pressed
        {RGB(232, 17, 35), RGB(255, 255, 255)},    // close, hot
        {RGB(241, 112, 122), RGB(255, 255, 255)},  // close, pressed
    };
  }
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // Hot as the theme shows a selection; pressed inverted, so that the two stay
  // apart in every theme. Close has no colour of its own here.
  return {window,        text, text, text, {highlight, highlightText}, {text, window}, {highlight, highlightText},
          {text, window}};
}

}  // namespace toolkit
