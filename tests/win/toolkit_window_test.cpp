// The toolkit's host window and controls, under Wine (needs a display).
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

// Besides the styles, the test checks the window's outer size at 96 DPI and that it sits in the
// middle of the primary monitor's work area, not the whole screen, so a taskbar's space is left
// out of the centring.
TEST_F(ToolkitWindow, HostIsBorderlessFixedSizeCentredAndInTaskbar) {
  EXPECT_EQ(ClassOf(host_), kHostWindowClass);
  EXPECT_EQ(TextOf(host_), L"Qorvix V1.2");
  const LONG_PTR style = GetWindowLongPtrW(host_, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_VISIBLE) << "hidden until Show";
  EXPECT_TRUE(GetWindowLongPtrW(host_, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_TRUE(GetClassLongPtrW(host_, GCL_STYLE) & CS_DROPSHADOW);

  // An ASSERT rather than an EXPECT, because at any other DPI every pixel size after it would fail
  // for the same reason and hide the real cause.
  ASSERT_EQ(GetDpiForWindow(host_), 96u) << "sizes below are at 96 DPI";
  RECT r{};
  GetWindowRect(host_, &r);
  EXPECT_EQ(r.right - r.left, 272);
  EXPECT_EQ(r.bottom - r.top, 215);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(host_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  // The two gaps may differ by one pixel when the spare space is odd: a work area 1025 wide leaves
  // 753, split 376 and 377.
  EXPECT_LE(std::abs((r.left - work.left) - (work.right - r.right)), 1);
  EXPECT_LE(std::abs((r.top - work.top) - (work.bottom - r.bottom)), 1);

  // Neither maximising nor resizing gets through.
  SendMessageW(host_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  // SC_MAXIMIZE is sent straight to the window procedure, so this checks the window's own refusal
  // even though WS_SYSMENU is set.
  EXPECT_FALSE(IsZoomed(host_));
  MINMAXINFO info{};
  SendMessageW(host_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The structure starts zeroed, so these values can only come from the window's handler; checking
  // the minimum width and the maximum height covers both ends of the fixed size.
  EXPECT_EQ(info.ptMinTrackSize.x, 272);
  EXPECT_EQ(info.ptMaxTrackSize.y, 215);
}

TEST_F(ToolkitWindow, FadeInShowsAtOnceAndEndsOpaque) {
  window_.Show(Animation::FadeIn);
  // Visible and active straight away, not after the animation.
  EXPECT_TRUE(IsWindowVisible(host_));
  EXPECT_EQ(GetActiveWindow(), host_);
  EXPECT_TRUE(IsChild(host_, GetFocus())) << "a control has the keyboard";
  BYTE alpha = 0;
  DWORD flags = 0;
  // Read without pumping any messages after Show: an alpha below 255 shows that the fade starts
  // translucent while the window is already visible.
  ASSERT_TRUE(GetLayeredWindowAttributes(host_, nullptr, &alpha, &flags));
  EXPECT_LT(alpha, 255);
  // PumpUntil's result is not checked; if one second passes first, the alpha check below fails
  // instead.
  PumpUntil([&] { return GetLayeredWindowAttributes(host_, nullptr, &alpha, nullptr) && alpha == 255; }, 1000);
  EXPECT_EQ(alpha, 255);
  // These flags come from the first read; the read while pumping passes nullptr for them.
  EXPECT_TRUE(flags & LWA_ALPHA);
}

TEST_F(ToolkitWindow, PaintsBackgroundStripAndGlyphs) {
  // The window is never shown here: WM_PRINTCLIENT paints into the shot's memory DC. Point (240,
  // 200) lies right of and below every control, whose rectangles end at x 212 and y 170.
  const Shot shot(host_);
  EXPECT_EQ(shot.At(240, 200), RGB(254, 254, 255)) << "background 0xFFFEFE is red 254, green 254, blue 255";
  EXPECT_EQ(shot.At(255, 15), RGB(40, 40, 48)) << "the close glyph's centre";
  EXPECT_EQ(shot.At(221, 15), RGB(40, 40, 48)) << "the minimise glyph";
  EXPECT_EQ(shot.At(221, 10), RGB(254, 254, 255)) << "no maximise box where minimise sits";
}

TEST_F(ToolkitWindow, CaptionStripDragsAndNeverSizes) {
  // Cases cover the top strip (rows 0 to 29), the first row below it, the two glyphs, and the
  // corners and side edges. Edges return HTCLIENT rather than a sizing code, so the system never
  // offers to resize there. The glyphs return HTCLIENT, so their clicks reach the window's own
  // mouse handling.
  ShowAndSettle();
  struct Case {
    int x, y;
    LRESULT expected;
  };
  const Case cases[] = {
      {5, 5, HTCAPTION},    {100, 15, HTCAPTION}, {200, 29, HTCAPTION},  // strip, caption text
      {220, 15, HTCLIENT},  {255, 15, HTCLIENT},                         // our minimise and close buttons
      {100, 30, HTCLIENT},  {0, 214, HTCLIENT},   {271, 214, HTCLIENT},  // edges and corners: no sizing
      {271, 100, HTCLIENT}, {0, 100, HTCLIENT},
  };
  // HitTest converts each client point to screen coordinates first, because WM_NCHITTEST takes
  // screen positions.
  for (const Case& c : cases) EXPECT_EQ(HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(ToolkitWindow, CaptionButtonsActOnReleaseInside) {
  ShowAndSettle();
  // Click posts both button messages with client coordinates and then pumps; a glyph acts only
  // when the release lands on the same glyph.
  Click(255, 15, 100, 100);  // pressed on close, released elsewhere: nothing
  EXPECT_TRUE(IsWindow(host_));
  Click(221, 15, 221, 15);
  EXPECT_TRUE(IsIconic(host_));
  ShowWindow(host_, SW_RESTORE);
  PumpFor(30);
  Click(255, 15, 255, 15);
  EXPECT_FALSE(IsWindow(host_));
  // After the close glyph destroys the window, Handle() is null, and TearDown's IsWindow check
  // skips a second DestroyWindow.
  EXPECT_EQ(window_.Handle(), nullptr) << "the object lets go of the gone window";
}

TEST_F(ToolkitWindow, MessageLoopEndsWithTheWindowOrAQuit) {
  EXPECT_EQ(MessageLoop(nullptr), 0) << "no window: returns before waiting";
  PostQuitMessage(7);
  // The quit's exit code, 7, comes back as the loop's result, and a quit alone leaves the window
  // in place.
  EXPECT_EQ(MessageLoop(host_), 7);
  EXPECT_TRUE(IsWindow(host_));
  PostMessageW(host_, WM_CLOSE, 0, 0);
  // Here the loop ends because the window was closed and destroyed; its return value is not
  // checked.
  MessageLoop(host_);
  EXPECT_FALSE(IsWindow(host_));
}

TEST_F(ToolkitWindow, ControlsAreNativeWithFixedIdsStylesAndPlaces) {
  struct Case {
    int id;
    const wchar_t* className;
    DWORD styleMask;
    DWORD style;
    const wchar_t* text;
    RECT place;
  };
  const DWORD kPush = BS_TYPEMASK;
  // Expected places are the creation rectangles, right = x + width and bottom = y + height: the
  // selector at 30, 40, size 180 x 20, gives {30, 40, 210, 60}. WM_TABSTOP is masked for the
  // labels and expected clear, so the labels must not be tab stops. BS_TYPEMASK isolates the
  // button type, so only start may be the default push button.
  const Case cases[] = {
      {kAccountSelectorId,
       L"ComboBox",
       CBS_DROPDOWNLIST | WS_TABSTOP,
       CBS_DROPDOWNLIST | WS_TABSTOP,
       L"",
       {30, 40, 210, 60}},
      {kNicknameLabelId,
       L"Static",
       SS_TYPEMASK | SS_NOPREFIX | WS_TABSTOP,
       SS_LEFT | SS_NOPREFIX,
       L"用户昵称: ",
       {30, 70, 230, 90}},
      {kLastLoginLabelId,
       L"Static",
       SS_TYPEMASK | SS_NOPREFIX | WS_TABSTOP,
       SS_LEFT | SS_NOPREFIX,
       L"上次登入: ",
       {30, 100, 190, 120}},
      {kStartButtonId, L"Button", kPush | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_TABSTOP, L"启动", {28, 130, 108, 170}},
      {kNewButtonId, L"Button", kPush | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP, L"新建", {122, 130, 162, 170}},
      {kAboutButtonId, L"Button", kPush | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP, L"关于", {172, 130, 212, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HWND control = GetDlgItem(host_, c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), host_);
    EXPECT_EQ(ClassOf(control), c.className);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & c.styleMask, c.style);
    EXPECT_EQ(TextOf(control), c.text);
    // ClientRectOf maps the control's screen rectangle into the host's client coordinates,
    // matching the numbers given to Create.
    const RECT r = ClientRectOf(control);
    EXPECT_EQ(r.left, c.place.left);
    EXPECT_EQ(r.top, c.place.top);
    EXPECT_EQ(r.right, c.place.right);
    if (c.id == kAccountSelectorId) {
      // The selection field grows to its font's height (text_fit_test.cpp),
      // never into the label below it.
      EXPECT_GE(r.bottom, c.place.bottom);
      EXPECT_LE(r.bottom, ClientRectOf(GetDlgItem(host_, kNicknameLabelId)).top);
    } else {
      EXPECT_EQ(r.bottom, c.place.bottom);
    }
    // Handles are compared, not font descriptions, so every control must share the very same HFONT
    // object.
    EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0),
              SendMessageW(GetDlgItem(host_, kNicknameLabelId), WM_GETFONT, 0, 0))
        << "one default font for all";
  }
  // The default font: 12-pixel characters.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(start_.Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
  // A negative lfHeight asks GDI for that character height in pixels, not the cell height.
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_STREQ(font.lfFaceName, L"微软雅黑");
}

// Texts in any script, beyond the BMP and with '?', survive both ways and
// reach the control as the right characters, whatever the ANSI code page.
TEST_F(ToolkitWindow, TextsCrossAsUtf8BothWays) {
  // The samples include characters outside the BMP, which take two UTF-16 units each, the empty
  // string, and '?', so a conversion that replaced unknown characters with '?' would still be
  // caught by the other samples.
  const wchar_t* samples[] = {L"乗俓僜", L"＼路径\\",  L"用户昵称: 张三", L"plain ascii",       L"",    L"表[]{}",
                              L"김민준", L"Ünïcödé ß", L"𠮷野家",         L"Ace\U0001F600Pro?", L"who?"};
  for (const wchar_t* sample : samples) {
    SCOPED_TRACE(::testing::PrintToString(G(sample)));
    // Each sample is checked three ways: set as UTF-8, read as the control's own wide text, and
    // read back through Text() as UTF-8.
    nickname_.Text(G(sample));
    EXPECT_EQ(TextOf(nickname_.Handle()), sample);
    EXPECT_EQ(nickname_.Text(), G(sample));
    selector_.AddItem(G(sample));
    // Indices are one-based, so ItemCount() is the index of the last item; this relies on new
    // items being appended at the end.
    EXPECT_EQ(selector_.ItemText(selector_.ItemCount()), G(sample));
  }
  SetWindowTextW(host_, L"俓 title");
  EXPECT_EQ(TextOf(host_), L"俓 title");
}

TEST_F(ToolkitWindow, ComboBoxIsOneBasedAndIgnoresOutOfRange) {
  // With one-based indices, CurSel() returning 0 means nothing is selected, and an index past the
  // end gives an empty text.
  EXPECT_EQ(selector_.ItemCount(), 0);
  EXPECT_EQ(selector_.CurSel(), 0);
  EXPECT_EQ(selector_.ItemText(1), "");
  for (const wchar_t* name : {L"alpha", L"β账号", L"gamma"}) selector_.AddItem(G(name));
  EXPECT_EQ(selector_.ItemCount(), 3);
  EXPECT_EQ(selector_.CurSel(), 0) << "adding selects nothing";
  // Zero, a negative number, one past the last item and a far index are all rejected alike: the
  // selection stays empty and no text comes back.
  for (int n : {0, -1, 4, 1000}) {
    selector_.SetCurSel(n);
    EXPECT_EQ(selector_.CurSel(), 0) << n;
    EXPECT_EQ(selector_.ItemText(n), "") << n;
  }
  // Index 2 is the second added name, β账号.
  selector_.SetCurSel(2);
  EXPECT_EQ(selector_.CurSel(), 2);
  EXPECT_EQ(TextOf(selector_.Handle()), L"β账号") << "a valid selection shows its entry";
  EXPECT_EQ(selector_.ItemText(2), "β账号");
  selector_.SetCurSel(7);
  EXPECT_EQ(selector_.CurSel(), 2) << "out of range keeps the selection";
  EXPECT_EQ(selChanges_, 0) << "setting the selection raises no event";

  // A user's pick arrives as CBN_SELCHANGE; a click as BN_CLICKED.
  SendMessageW(host_, WM_COMMAND, MAKEWPARAM(kAccountSelectorId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(selector_.Handle()));
  // The host passes WM_COMMAND on to the handler of the control whose id and notification code it
  // carries; the other counters staying 0 shows that nothing else fired.
  EXPECT_EQ(selChanges_, 1);
  SendMessageW(host_, WM_COMMAND, MAKEWPARAM(kNewButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(new_.Handle()));
  EXPECT_EQ(newClicks_, 1);
  EXPECT_EQ(startClicks_ + aboutClicks_, 0);
}

TEST_F(ToolkitWindow, TooltipOnlyOnTheNewButton) {
  ASSERT_NE(new_.Tooltip(), nullptr);
  EXPECT_EQ(ClassOf(new_.Tooltip()), TOOLTIPS_CLASSW);
  wchar_t text[128] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = host_;
  tool.uId = reinterpret_cast<UINT_PTR>(new_.Handle());
  tool.lpszText = text;
  // The tool is looked up by the host as owner and the button's handle as its id; 128 is the
  // buffer's size in characters.
  SendMessageW(new_.Tooltip(), TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"新建用于快速切换的账户");
  EXPECT_EQ(SendMessageW(new_.Tooltip(), TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(start_.Tooltip(), nullptr);
  EXPECT_EQ(about_.Tooltip(), nullptr);
}

// A handler runs inside the host's noexcept window procedure: an exception of
// its own (say, memory that ran out) must end the action there, not the
// program through std::terminate, and the window keeps working.
TEST_F(ToolkitWindow, AnExceptionOfAHandlerStaysInsideTheWindowProcedure) {
  int thrown = 0;
  auto throwing = [&thrown] {
    ++thrown;
    throw std::bad_alloc();
  };
  // OnClick and OnSelChange also accept a plain callable, which here replaces the counting
  // handlers.
  start_.OnClick(throwing);
  selector_.OnSelChange(throwing);
  for (HWND control : {start_.Handle(), selector_.Handle()}) {
    const WORD code = control == start_.Handle() ? BN_CLICKED : CBN_SELCHANGE;
    SendMessageW(host_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
  }
  // Both handlers ran and threw, yet control came back here; an exception escaping the noexcept
  // procedure would have ended the test program.
  EXPECT_EQ(thrown, 2);
  // The other controls still answer.
  PostMessageW(about_.Handle(), BM_CLICK, 0, 0);
  PumpFor(60);
  EXPECT_EQ(aboutClicks_, 1);
}

TEST_F(ToolkitWindow, TabCyclesTheStopsAndEnterPresses) {
  ShowAndSettle();
  auto press = [](WPARAM key) {
    // The key goes to whichever control has the focus now, with a repeat count of 1, and is
    // handled during the pump.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PumpFor(30);
  };
  SetFocus(selector_.Handle());
  // Starting from the selector, Tab visits the three buttons in creation order and then wraps back
  // to the selector.
  const HWND order[] = {start_.Handle(), new_.Handle(), about_.Handle(), selector_.Handle()};
  for (HWND expected : order) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), expected) << "labels are no tab stops";
  }
  // Shift+Tab goes back.
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit marks Shift as down in this thread's key state; it is cleared again straight
  // after one press, so later presses are not shifted.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  press(VK_TAB);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(GetFocus(), about_.Handle());

  // Enter from the selector presses start; on a focused button, that button.
  SetFocus(selector_.Handle());
  // The selector is no button, so Enter goes to the default button set in SetUp, start.
  press(VK_RETURN);
  EXPECT_EQ(startClicks_, 1);
  SetFocus(about_.Handle());
  press(VK_RETURN);
  EXPECT_EQ(aboutClicks_, 1);
  EXPECT_EQ(startClicks_, 1);
}

TEST_F(ToolkitWindow, DpiChangeRescalesWindowAndControls) {
  // 144 DPI is 1.5 times 96: 272 x 215 scales to 408 x 322.5, and the suggested 323 is taken as
  // given. The start button at 28, 130, size 80 x 40, becomes 42, 195, size 120 x 60, and the
  // 12-pixel font becomes 18 pixels.
  RECT suggested{100, 100, 100 + 408, 100 + 323};
  SendMessageW(host_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT r{};
  GetWindowRect(host_, &r);
  EXPECT_EQ(r.right - r.left, 408);
  EXPECT_EQ(r.bottom - r.top, 323);
  const RECT start = ClientRectOf(start_.Handle());
  EXPECT_EQ(start.left, 42);
  EXPECT_EQ(start.top, 195);
  EXPECT_EQ(start.right - start.left, 120);
  EXPECT_EQ(start.bottom - start.top, 60);
  for (HWND control : {about_.Handle(), new_.Tooltip()}) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -18) << "the tooltip too: " << (control == new_.Tooltip());
  }
  MINMAXINFO info{};
  SendMessageW(host_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxTrackSize.x, 408) << "the fixed size follows the DPI";
}

TEST_F(ToolkitWindow, DefaultOutlineFollowsTheFocus) {
  ShowAndSettle();
  struct Case {
    HWND focus;
    HWND outlined;
  };
  // A focused button becomes the outlined default; when the selector takes the focus, the outline
  // goes back to start. Each move is visited twice to check both directions.
  const Case cases[] = {
      {new_.Handle(), new_.Handle()},     {about_.Handle(), about_.Handle()}, {selector_.Handle(), start_.Handle()},
      {start_.Handle(), start_.Handle()}, {new_.Handle(), new_.Handle()},     {selector_.Handle(), start_.Handle()},
  };
  for (const Case& c : cases) {
    SetFocus(c.focus);
    PumpFor(10);
    for (HWND button : {start_.Handle(), new_.Handle(), about_.Handle()}) {
      const DWORD type = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE)) & BS_TYPEMASK;
      EXPECT_EQ(type,
                button == c.outlined ? static_cast<DWORD>(BS_DEFPUSHBUTTON) : static_cast<DWORD>(BS_PUSHBUTTON))
          << TextOf(c.focus).size() << " focused, button " << GetDlgCtrlID(button);
    }
  }
}

TEST_F(ToolkitWindow, NoFadeWhenWindowsAnimationsAreOff) {
  BOOL before = TRUE;
  // The system value is saved first, because the change applies to the whole session, not just
  // this test.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &before, 0));
  if (!SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(FALSE), 0))
    GTEST_SKIP() << "this system cannot turn animations off";
  window_.Show(Animation::FadeIn);
  BYTE alpha = 0;
  const bool read = GetLayeredWindowAttributes(host_, nullptr, &alpha, nullptr);
  // Restored before the ASSERT below, since a failing ASSERT returns from the test and would leave
  // animations off for later tests.
  SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(before)), 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(alpha, 255) << "opaque at once, no fade";
  EXPECT_TRUE(IsWindowVisible(host_));
}

TEST(ToolkitFonts, AFontOnceHandedOutStaysValid) {
  GlobalInit();
  ASSERT_TRUE(Init("微软雅黑", 12));
  // This test uses no fixture: the toolkit is set up directly.
  HFONT first = toolkit::DefaultFont(96);
  // More DPIs than any fixed table would hold: the first font must survive.
  for (unsigned dpi = 100; dpi < 400; dpi += 12) toolkit::DefaultFont(dpi);
  EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(toolkit::DefaultFont(96), first);
}

}  // namespace
