// The toolkit's window in high contrast, under Wine (needs a display).
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "resources/control_ids_win.h"
#include "tests/win/toolkit_test_support.h"
#include "tests/win/toolkit_window_fixture.h"
#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_shared_win.h"
#include "toolkit/toolkit_win.h"

namespace {

using toolkit_test::ClassOf;
using toolkit_test::Count;
using toolkit_test::G;
using toolkit_test::PumpFor;
using toolkit_test::PumpUntil;
using toolkit_test::Shot;
using toolkit_test::TextOf;
using toolkit_test::ToolkitWindow;

// High contrast: Wine has none, so the test forces our reading of it on and
// gives the system colours a black theme with SetSysColors.
class HighContrastWindow : public ToolkitWindow {
 protected:
  static constexpr int kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
  static constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kCyan = RGB(26, 235, 255),
                            kNavy = RGB(0, 0, 96);
  void SetUp() override {
    for (int i = 0; i < 4; ++i) saved_[i] = GetSysColor(kElements[i]);
    ToolkitWindow::SetUp();
  }
  void TearDown() override {
    toolkit::OverrideHighContrast(-1);
    SetSysColors(4, kElements, saved_);
    ToolkitWindow::TearDown();
  }
  void Theme(COLORREF window, COLORREF text, COLORREF highlight, COLORREF highlightText) {
    const COLORREF colours[] = {window, text, highlight, highlightText};
    ASSERT_TRUE(SetSysColors(4, kElements, colours));
    PumpFor(20);
  }
  void HighContrast(bool on) {
    toolkit::OverrideHighContrast(on ? 1 : 0);
    SendMessageW(host_, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  }
  // The host's client area as painted, and the nickname label as it paints itself.
  static Shot Paint(HWND window, UINT flags = PRF_CLIENT) { return Shot(window, flags); }
  // Pixels of the label's text that stand out from its background (white
  // text on the near-white skin would not).
  int InkPixels(COLORREF background) {
    Shot shot = Paint(nickname_.Handle());
    auto level = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    int ink = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) ink += std::abs(level(shot.At(x, y)) - level(background)) > 300;
    return ink;
  }
  COLORREF saved_[4] = {};
};

TEST_F(HighContrastWindow, SkinTakesTheSystemColoursAndBackLive) {
  Theme(kBlack, kWhite, kCyan, kBlack);
  struct Case {
    const char* name;
    bool on;
    COLORREF background, glyph;
  };
  const Case cases[] = {
      {"off: the skin exactly as without a theme", false, RGB(254, 254, 255), RGB(40, 40, 48)},
      {"on: the theme's window and text colours", true, kBlack, kWhite},
      {"off again", false, RGB(254, 254, 255), RGB(40, 40, 48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HighContrast(c.on);
    Shot shot = Paint(host_);
    EXPECT_EQ(shot.At(240, 200), c.background);
    EXPECT_EQ(shot.At(10, 5), c.background) << "caption strip";
    EXPECT_EQ(shot.At(255, 15), c.glyph) << "close glyph";
    EXPECT_EQ(shot.At(221, 15), c.glyph) << "minimise glyph";
    // The labels' text is readable either way: never the background's colour.
    EXPECT_GT(InkPixels(c.background), 20);
  }

  // A theme change while high contrast is on reaches the window by itself
  // (SetSysColors sends WM_SYSCOLORCHANGE).
  HighContrast(true);
  Theme(kNavy, kWhite, kCyan, kBlack);
  PumpUntil([&] { return Paint(host_).At(240, 200) == kNavy; }, 1000);
  Shot shot = Paint(host_);
  EXPECT_EQ(shot.At(240, 200), kNavy);
  EXPECT_GT(InkPixels(kNavy), 20);
}

TEST_F(HighContrastWindow, CaptionButtonsHotAndPressedInThemeColours) {
  Theme(kBlack, kWhite, kCyan, kBlack);
  HighContrast(true);
  ShowAndSettle();
  // Hot close button: the theme's selection colours.
  SendMessageW(host_, WM_MOUSEMOVE, 0, MAKELPARAM(255, 15));
  Shot hot = Paint(host_);
  EXPECT_EQ(hot.At(241, 3), kCyan) << "hot fill";
  EXPECT_EQ(hot.At(255, 15), kBlack) << "hot glyph";
  EXPECT_EQ(hot.At(221, 15), kWhite) << "minimise stays plain";
  // Pressed minimise button: inverted.
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(221, 15));
  Shot pressed = Paint(host_);
  EXPECT_EQ(pressed.At(207, 3), kWhite) << "pressed fill";
  EXPECT_EQ(pressed.At(221, 15), kBlack) << "pressed glyph";
  SendMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));  // released elsewhere: nothing happens
  EXPECT_FALSE(IsIconic(host_));
}

}  // namespace
