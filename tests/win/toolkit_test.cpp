// The toolkit's host window and controls, under Wine (needs a display).
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_win.h"
#include "toolkit/toolkit_shared_win.h"
#include "tests/win/toolkit_test_support.h"
#include "resources/control_ids_win.h"

namespace {

using toolkit_test::ClassOf;
using toolkit_test::G;
using toolkit_test::PumpFor;
using toolkit_test::PumpUntil;
using toolkit_test::Shot;
using toolkit_test::TextOf;

// A handler with a context: counts into the int it is given.
void Count(void* counter) { ++*static_cast<int*>(counter); }

// The main window as the program builds it.
class ToolkitWindow : public ::testing::Test {
 protected:
  // Builds the window in the same order as the program. The font must be set by Init before any
  // control is created, and the host must exist before controls take it as parent.
  void SetUp() override {
    GlobalInit();
    // The default font face and size every control below is checked against.
    ASSERT_TRUE(Init("微软雅黑", 12));
    host_ = window_.CreateHostWindow("Qorvix V1.2", 272, 215, false, true);
    ASSERT_NE(host_, nullptr);
    // The first colour is the skin's background, which the paint test reads back as red 254, green
    // 254, blue 255.
    window_.BindWindow(host_, 0xFFFEFE, 0x16, 255);
    const HWND host = window_.Handle();
    selector_.Create(host, {.x = 30, .y = 40, .width = 180, .height = 20, .id = kAccountSelectorId});
    nickname_.Create(host,
                     {.x = 30, .y = 70, .width = 200, .height = 20, .text = "用户昵称: ", .id = kNicknameLabelId});
    lastLogin_.Create(
        host, {.x = 30, .y = 100, .width = 160, .height = 20, .text = "上次登入: ", .id = kLastLoginLabelId});
    start_.Create(host, {.x = 28, .y = 130, .width = 80, .height = 40, .text = "启动", .id = kStartButtonId});
    // Makes start the dialog's default button, so it carries BS_DEFPUSHBUTTON and Enter from a
    // non-button control presses it.
    window_.SetDefaultButton(start_);
    // A handler with a context pointer: Count increments the member it is given, so each test
    // reads the counters directly.
    start_.OnClick({Count, &startClicks_});
    new_.Create(host, {.x = 122, .y = 130, .width = 40, .height = 40, .text = "新建", .id = kNewButtonId});
    // The only tooltip created; the tooltip test checks that the other buttons have none.
    new_.Tips("新建用于快速切换的账户");
    new_.OnClick({Count, &newClicks_});
    about_.Create(host, {.x = 172, .y = 130, .width = 40, .height = 40, .text = "关于", .id = kAboutButtonId});
    about_.OnClick({Count, &aboutClicks_});
    selector_.OnSelChange({Count, &selChanges_});
  }
  // Some tests close or destroy the host themselves, so it is destroyed only if it still exists.
  // The pump lets the messages that destruction causes run before the wrapper objects release
  // their state.
  void TearDown() override {
    if (IsWindow(host_)) DestroyWindow(host_);
    PumpFor(20);
    selector_.Destroy();
    nickname_.Destroy();
    lastLogin_.Destroy();
    start_.Destroy();
    new_.Destroy();
    about_.Destroy();
    window_.Destroy();
  }
  void ShowAndSettle() {
    window_.Show(Animation::FadeIn);
    // 300 ms lets the fade-in finish, so hit tests and clicks reach an opaque, settled window.
    PumpFor(300);
  }
  // Client coordinates to the screen coordinates WM_NCHITTEST takes.
  LRESULT HitTest(int x, int y) {
    POINT p{x, y};
    ClientToScreen(host_, &p);
    // WM_NCHITTEST takes screen coordinates packed into LPARAM, hence the conversion from client
    // coordinates first.
    return SendMessageW(host_, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  }
  // Press and release are posted separately with their own coordinates, so a test can release
  // somewhere other than where it pressed; the 60 ms pump delivers both.
  void Click(int x, int y, int releaseX, int releaseY) {
    PostMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(releaseX, releaseY));
    PumpFor(60);
  }
  RECT ClientRectOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // A RECT is two POINTs in a row, so mapping two points converts both corners from screen to
    // host client coordinates.
    MapWindowPoints(nullptr, host_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  Window window_;
  HWND host_ = nullptr;
  ComboBox selector_;
  Label nickname_, lastLogin_;
  Button start_, new_, about_;
  // What the controls' handlers counted.
  int selChanges_ = 0, startClicks_ = 0, newClicks_ = 0, aboutClicks_ = 0;
};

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

  // Every size in this test is a 96 DPI size; at any other DPI the checks below do not apply.
  ASSERT_EQ(GetDpiForWindow(host_), 96u) << "sizes below are at 96 DPI";
  RECT r{};
  GetWindowRect(host_, &r);
  EXPECT_EQ(r.right - r.left, 272);
  EXPECT_EQ(r.bottom - r.top, 215);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(host_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  // Centred within one pixel of the work area: the left gap minus the right gap. For a 1920-wide
  // work area, 272 pixels leaves gaps of 824 and 824.
  EXPECT_LE(std::abs((r.left - work.left) - (work.right - r.right)), 1);
  EXPECT_LE(std::abs((r.top - work.top) - (work.bottom - r.bottom)), 1);

  // Neither maximising nor resizing gets through.
  SendMessageW(host_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_FALSE(IsZoomed(host_));
  MINMAXINFO info{};
  // The host fills in the track sizes itself; both the minimum and the maximum equal the fixed
  // size, so the user cannot resize the window.
  SendMessageW(host_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 272);
  EXPECT_EQ(info.ptMaxTrackSize.y, 215);
}

TEST_F(ToolkitWindow, FadeInShowsAtOnceAndEndsOpaque) {
  // Show returns with the window visible and active. Only the opacity animates afterwards.
  window_.Show(Animation::FadeIn);
  // Visible and active straight away, not after the animation.
  EXPECT_TRUE(IsWindowVisible(host_));
  EXPECT_EQ(GetActiveWindow(), host_);
  EXPECT_TRUE(IsChild(host_, GetFocus())) << "a control has the keyboard";
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(host_, nullptr, &alpha, &flags));
  // Still partly transparent right after Show, which proves a fade is running rather than skipped.
  EXPECT_LT(alpha, 255);
  // Pumps messages for up to 1 s until the alpha reaches 255; the fade advances only while
  // messages are processed.
  PumpUntil([&] { return GetLayeredWindowAttributes(host_, nullptr, &alpha, nullptr) && alpha == 255; }, 1000);
  EXPECT_EQ(alpha, 255);
  EXPECT_TRUE(flags & LWA_ALPHA);
}

TEST_F(ToolkitWindow, PaintsBackgroundStripAndGlyphs) {
  const Shot shot(host_);
  // (240, 200) lies below every control, so only the background is painted there.
  EXPECT_EQ(shot.At(240, 200), RGB(254, 254, 255)) << "background 0xFFFEFE is red 254, green 254, blue 255";
  EXPECT_EQ(shot.At(255, 15), RGB(40, 40, 48)) << "the close glyph's centre";
  EXPECT_EQ(shot.At(221, 15), RGB(40, 40, 48)) << "the minimise glyph";
  EXPECT_EQ(shot.At(221, 10), RGB(254, 254, 255)) << "no maximise box where minimise sits";
}

TEST_F(ToolkitWindow, CaptionStripDragsAndNeverSizes) {
  ShowAndSettle();
  struct Case {
    int x, y;
    LRESULT expected;
  };
  // The caption strip covers rows 0 to 29 outside the two caption buttons. Every edge and corner
  // returns HTCLIENT, so the system never offers sizing on the fixed-size window.
  const Case cases[] = {
      {5, 5, HTCAPTION},    {100, 15, HTCAPTION}, {200, 29, HTCAPTION},  // strip, caption text
      {220, 15, HTCLIENT},  {255, 15, HTCLIENT},                         // our minimise and close buttons
      {100, 30, HTCLIENT},  {0, 214, HTCLIENT},   {271, 214, HTCLIENT},  // edges and corners: no sizing
      {271, 100, HTCLIENT}, {0, 100, HTCLIENT},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(ToolkitWindow, CaptionButtonsActOnReleaseInside) {
  ShowAndSettle();
  // Releasing outside the button it was pressed on cancels the press, as a native button does.
  Click(255, 15, 100, 100);  // pressed on close, released elsewhere: nothing
  EXPECT_TRUE(IsWindow(host_));
  Click(221, 15, 221, 15);
  EXPECT_TRUE(IsIconic(host_));
  // The window must be restored before the close click, since a minimised window does not take the
  // click.
  ShowWindow(host_, SW_RESTORE);
  PumpFor(30);
  Click(255, 15, 255, 15);
  EXPECT_FALSE(IsWindow(host_));
  // The close destroys the window, and the Window object drops its handle so later calls do not
  // use a dead one.
  EXPECT_EQ(window_.Handle(), nullptr) << "the object lets go of the gone window";
}

TEST_F(ToolkitWindow, MessageLoopEndsWithTheWindowOrAQuit) {
  // With no window to wait for, MessageLoop returns 0 immediately instead of blocking forever.
  EXPECT_EQ(MessageLoop(nullptr), 0) << "no window: returns before waiting";
  PostQuitMessage(7);
  // A queued WM_QUIT ends the loop and its exit code becomes the return value; the window itself
  // stays.
  EXPECT_EQ(MessageLoop(host_), 7);
  EXPECT_TRUE(IsWindow(host_));
  PostMessageW(host_, WM_CLOSE, 0, 0);
  // Without a quit message, the loop ends when the window is destroyed through WM_CLOSE.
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
  // A mask covering the whole button type, so BS_DEFPUSHBUTTON and BS_PUSHBUTTON are told apart
  // exactly.
  const DWORD kPush = BS_TYPEMASK;
  // For the labels the mask includes WS_TABSTOP while the expected style lacks it, which asserts
  // that labels are not tab stops. Each place is x, y, x + width, y + height from SetUp.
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
    const RECT r = ClientRectOf(control);
    EXPECT_EQ(r.left, c.place.left);
    EXPECT_EQ(r.top, c.place.top);
    EXPECT_EQ(r.right, c.place.right);
    // A drop-down list's height is set by its font, so only its other three edges are exact.
    if (c.id == kAccountSelectorId) {
      // The selection field grows to its font's height (text_fit_test.cpp),
      // never into the label below it.
      EXPECT_GE(r.bottom, c.place.bottom);
      EXPECT_LE(r.bottom, ClientRectOf(GetDlgItem(host_, kNicknameLabelId)).top);
    } else {
      EXPECT_EQ(r.bottom, c.place.bottom);
    }
    // Every control shares the nickname label's font handle.
    EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0),
              SendMessageW(GetDlgItem(host_, kNicknameLabelId), WM_GETFONT, 0, 0))
        << "one default font for all";
  }
  // The default font: 12-pixel characters.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(start_.Handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
  // A negative lfHeight is a character height without internal leading, so -12 means 12-pixel
  // characters.
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_STREQ(font.lfFaceName, L"微软雅黑");
}

// Texts in any script, beyond the BMP and with '?', survive both ways and
// reach the control as the right characters, whatever the ANSI code page.
TEST_F(ToolkitWindow, TextsCrossAsUtf8BothWays) {
  // Includes an empty string, brackets, full-width and ASCII backslashes, Korean, Latin accents,
  // characters outside the BMP and '?'. A lossy conversion would turn some of these into '?' and
  // fail the comparison.
  const wchar_t* samples[] = {L"乗俓僜", L"＼路径\\",  L"用户昵称: 张三", L"plain ascii",       L"",    L"表[]{}",
                              L"김민준", L"Ünïcödé ß", L"𠮷野家",         L"Ace\U0001F600Pro?", L"who?"};
  for (const wchar_t* sample : samples) {
    SCOPED_TRACE(::testing::PrintToString(G(sample)));
    nickname_.Text(G(sample));
    // The wide text read from the control shows the characters arrived intact; the next check
    // shows they come back as the same UTF-8.
    EXPECT_EQ(TextOf(nickname_.Handle()), sample);
    EXPECT_EQ(nickname_.Text(), G(sample));
    selector_.AddItem(G(sample));
    // Indexes are one-based, so ItemCount() is the index of the item just added.
    EXPECT_EQ(selector_.ItemText(selector_.ItemCount()), G(sample));
  }
  SetWindowTextW(host_, L"俓 title");
  EXPECT_EQ(TextOf(host_), L"俓 title");
}

TEST_F(ToolkitWindow, ComboBoxIsOneBasedAndIgnoresOutOfRange) {
  // On an empty selector, a count of 0, a selection of 0 meaning none, and an empty text for any
  // index.
  EXPECT_EQ(selector_.ItemCount(), 0);
  EXPECT_EQ(selector_.CurSel(), 0);
  EXPECT_EQ(selector_.ItemText(1), "");
  for (const wchar_t* name : {L"alpha", L"β账号", L"gamma"}) selector_.AddItem(G(name));
  EXPECT_EQ(selector_.ItemCount(), 3);
  EXPECT_EQ(selector_.CurSel(), 0) << "adding selects nothing";
  // With three items, 0, -1, 4 and 1000 are all out of range: SetCurSel leaves no selection, and
  // ItemText returns an empty string.
  for (int n : {0, -1, 4, 1000}) {
    selector_.SetCurSel(n);
    EXPECT_EQ(selector_.CurSel(), 0) << n;
    EXPECT_EQ(selector_.ItemText(n), "") << n;
  }
  // One-based, so 2 picks the second item added.
  selector_.SetCurSel(2);
  EXPECT_EQ(selector_.CurSel(), 2);
  EXPECT_EQ(TextOf(selector_.Handle()), L"β账号") << "a valid selection shows its entry";
  EXPECT_EQ(selector_.ItemText(2), "β账号");
  selector_.SetCurSel(7);
  EXPECT_EQ(selector_.CurSel(), 2) << "out of range keeps the selection";
  // Only the user's pick, arriving as CBN_SELCHANGE, calls the handler; SetCurSel never does.
  EXPECT_EQ(selChanges_, 0) << "setting the selection raises no event";

  // A user's pick arrives as CBN_SELCHANGE; a click as BN_CLICKED.
  SendMessageW(host_, WM_COMMAND, MAKEWPARAM(kAccountSelectorId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(selector_.Handle()));
  // The WM_COMMAND was sent synchronously, so the handler has already run when the count is
  // checked.
  EXPECT_EQ(selChanges_, 1);
  SendMessageW(host_, WM_COMMAND, MAKEWPARAM(kNewButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(new_.Handle()));
  EXPECT_EQ(newClicks_, 1);
  // Each command reaches only the handler of the control it names.
  EXPECT_EQ(startClicks_ + aboutClicks_, 0);
}

TEST_F(ToolkitWindow, TooltipOnlyOnTheNewButton) {
  ASSERT_NE(new_.Tooltip(), nullptr);
  EXPECT_EQ(ClassOf(new_.Tooltip()), TOOLTIPS_CLASSW);
  wchar_t text[128] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = host_;
  // The tool is looked up with the host as owner and the button's handle as its id, so the text
  // comes back only if the tooltip was registered that way.
  tool.uId = reinterpret_cast<UINT_PTR>(new_.Handle());
  tool.lpszText = text;
  SendMessageW(new_.Tooltip(), TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"新建用于快速切换的账户");
  // One tool on the new button's tooltip; the other buttons have no tooltip at all.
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
  // A handler without a context; both controls share it, so one counter sees both calls.
  start_.OnClick(throwing);
  selector_.OnSelChange(throwing);
  for (HWND control : {start_.Handle(), selector_.Handle()}) {
    const WORD code = control == start_.Handle() ? BN_CLICKED : CBN_SELCHANGE;
    // Sent, not posted, so each handler has run and its exception has been handled before the loop
    // moves on.
    SendMessageW(host_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
  }
  // Both handlers ran and threw, and control came back each time instead of ending the program.
  EXPECT_EQ(thrown, 2);
  // The other controls still answer.
  PostMessageW(about_.Handle(), BM_CLICK, 0, 0);
  PumpFor(60);
  EXPECT_EQ(aboutClicks_, 1);
}

TEST_F(ToolkitWindow, TabCyclesTheStopsAndEnterPresses) {
  ShowAndSettle();
  auto press = [](WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PumpFor(30);
  };
  // Starts on the last tab stop, so the walk below wraps through start, new and about back to the
  // selector.
  SetFocus(selector_.Handle());
  const HWND order[] = {start_.Handle(), new_.Handle(), about_.Handle(), selector_.Handle()};
  for (HWND expected : order) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), expected) << "labels are no tab stops";
  }
  // Shift+Tab goes back.
  BYTE keys[256];
  // Shift is faked in this thread's keyboard state so the key handling reads it as held. It is
  // cleared again straight after, or later Tab presses would also go backwards.
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  press(VK_TAB);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  // Back one stop from the selector, where the forward walk ended, is the about button.
  EXPECT_EQ(GetFocus(), about_.Handle());

  // Enter from the selector presses start; on a focused button, that button.
  SetFocus(selector_.Handle());
  // The selector is not a button, so Enter falls to the default button, start.
  press(VK_RETURN);
  EXPECT_EQ(startClicks_, 1);
  SetFocus(about_.Handle());
  press(VK_RETURN);
  EXPECT_EQ(aboutClicks_, 1);
  // Enter on a focused button presses that button only; start's count is unchanged.
  EXPECT_EQ(startClicks_, 1);
}

TEST_F(ToolkitWindow, DpiChangeRescalesWindowAndControls) {
  // 144 DPI is 1.5 times 96: 272 becomes 408, and 215 becomes 322.5, for which the suggested
  // rectangle gives 323.
  RECT suggested{100, 100, 100 + 408, 100 + 323};
  SendMessageW(host_, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT r{};
  GetWindowRect(host_, &r);
  // The host adopts the suggested rectangle's size exactly, so the 323 comes from the rectangle
  // rather than from the host's own rounding.
  EXPECT_EQ(r.right - r.left, 408);
  EXPECT_EQ(r.bottom - r.top, 323);
  const RECT start = ClientRectOf(start_.Handle());
  // Start's 28, 130, 80 and 40 scale by 1.5 to 42, 195, 120 and 60.
  EXPECT_EQ(start.left, 42);
  EXPECT_EQ(start.top, 195);
  EXPECT_EQ(start.right - start.left, 120);
  EXPECT_EQ(start.bottom - start.top, 60);
  for (HWND control : {about_.Handle(), new_.Tooltip()}) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    // The font's -12 scales to -18. The tooltip must change as well, not just the controls placed
    // on the host.
    EXPECT_EQ(font.lfHeight, -18) << "the tooltip too: " << (control == new_.Tooltip());
  }
  MINMAXINFO info{};
  SendMessageW(host_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // The maximum track width follows the new DPI, so the window stays fixed at its scaled size.
  EXPECT_EQ(info.ptMaxTrackSize.x, 408) << "the fixed size follows the DPI";
}

TEST_F(ToolkitWindow, DefaultOutlineFollowsTheFocus) {
  ShowAndSettle();
  struct Case {
    HWND focus;
    HWND outlined;
  };
  // Focus on a button makes it the outlined default. Focus on the selector, which is not a button,
  // returns the outline to start. Cases repeat so every change is also undone.
  const Case cases[] = {
      {new_.Handle(), new_.Handle()},     {about_.Handle(), about_.Handle()}, {selector_.Handle(), start_.Handle()},
      {start_.Handle(), start_.Handle()}, {new_.Handle(), new_.Handle()},     {selector_.Handle(), start_.Handle()},
  };
  for (const Case& c : cases) {
    SetFocus(c.focus);
    PumpFor(10);
    for (HWND button : {start_.Handle(), new_.Handle(), about_.Handle()}) {
      // Only one of the three buttons may carry BS_DEFPUSHBUTTON at a time; the other two must be
      // plain push buttons.
      const DWORD type = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE)) & BS_TYPEMASK;
      EXPECT_EQ(type,
                button == c.outlined ? static_cast<DWORD>(BS_DEFPUSHBUTTON) : static_cast<DWORD>(BS_PUSHBUTTON))
          << TextOf(c.focus).size() << " focused, button " << GetDlgCtrlID(button);
    }
  }
}

TEST_F(ToolkitWindow, NoFadeWhenWindowsAnimationsAreOff) {
  BOOL before = TRUE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &before, 0));
  // This setting takes its value directly in pvParam. When the system refuses the change, the test
  // is skipped rather than failed.
  if (!SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(FALSE), 0))
    GTEST_SKIP() << "this system cannot turn animations off";
  window_.Show(Animation::FadeIn);
  BYTE alpha = 0;
  const bool read = GetLayeredWindowAttributes(host_, nullptr, &alpha, nullptr);
  // Restored before any ASSERT can return early, so a failure never leaves animations switched off
  // for later tests.
  SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(before)), 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(alpha, 255) << "opaque at once, no fade";
  EXPECT_TRUE(IsWindowVisible(host_));
}

TEST(ToolkitFonts, AFontOnceHandedOutStaysValid) {
  GlobalInit();
  ASSERT_TRUE(Init("微软雅黑", 12));
  HFONT first = toolkit::DefaultFont(96);
  // More DPIs than any fixed table would hold: the first font must survive.
  for (unsigned dpi = 100; dpi < 400; dpi += 12) toolkit::DefaultFont(dpi);
  EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_FONT));
  // The same handle comes back for 96 DPI, and it is still a live font object.
  EXPECT_EQ(toolkit::DefaultFont(96), first);
}

// High contrast: Wine has none, so the test forces our reading of it on and
// gives the system colours a black theme with SetSysColors.
class HighContrastWindow : public ToolkitWindow {
 protected:
  // The four system colours the theme sets; saved_ holds their values in the same order.
  static constexpr int kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
  static constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kCyan = RGB(26, 235, 255),
                            kNavy = RGB(0, 0, 96);
  // The colours are saved before the window exists, so TearDown can restore them whatever the test
  // changed.
  void SetUp() override {
    for (int i = 0; i < 4; ++i) saved_[i] = GetSysColor(kElements[i]);
    ToolkitWindow::SetUp();
  }
  void TearDown() override {
    // The forced reading is undone and the system colours restored before the base TearDown
    // destroys the window.
    toolkit::OverrideHighContrast(-1);
    SetSysColors(4, kElements, saved_);
    ToolkitWindow::TearDown();
  }
  void Theme(COLORREF window, COLORREF text, COLORREF highlight, COLORREF highlightText) {
    const COLORREF colours[] = {window, text, highlight, highlightText};
    // SetSysColors changes these colours for the whole session, hence the saving and restoring
    // around each test.
    ASSERT_TRUE(SetSysColors(4, kElements, colours));
    PumpFor(20);
  }
  void HighContrast(bool on) {
    // The override sets what the toolkit reads, and the WM_SETTINGCHANGE is sent synchronously so
    // the host rereads it before the next paint.
    toolkit::OverrideHighContrast(on ? 1 : 0);
    SendMessageW(host_, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  }
  // The host's client area as painted, and the nickname label as it paints itself.
  static Shot Paint(HWND window, UINT flags = PRF_CLIENT) { return Shot(window, flags); }
  // Pixels of the label's text that stand out from its background (white
  // text on the near-white skin would not).
  int InkPixels(COLORREF background) {
    Shot shot = Paint(nickname_.Handle());
    // The channel sum runs from 0 to 765. A difference above 300 counts as ink: white text (765)
    // on black (0) counts, while white text on the 763 skin would not.
    auto level = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    int ink = 0;
    // Covers the label's first 80 by 20 pixels, where its text begins.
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
  // The theme stays set throughout; with high contrast off, the skin must keep its own colours
  // exactly rather than take the system ones.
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
    // (10, 5) lies in the caption strip, which must follow the theme like the rest of the
    // background.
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
  // The repaint follows WM_SYSCOLORCHANGE on its own; the loop waits up to 1 s for the new navy
  // colour to appear.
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
  // (241, 3) is inside the close button's area but away from its glyph.
  EXPECT_EQ(hot.At(241, 3), kCyan) << "hot fill";
  EXPECT_EQ(hot.At(255, 15), kBlack) << "hot glyph";
  EXPECT_EQ(hot.At(221, 15), kWhite) << "minimise stays plain";
  // Pressed minimise button: inverted.
  SendMessageW(host_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(221, 15));
  Shot pressed = Paint(host_);
  // (207, 3) is inside the minimise button's area, filled in the inverted pressed colour.
  EXPECT_EQ(pressed.At(207, 3), kWhite) << "pressed fill";
  EXPECT_EQ(pressed.At(221, 15), kBlack) << "pressed glyph";
  // Released outside the pressed button, so the window is not minimised.
  SendMessageW(host_, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));  // released elsewhere: nothing happens
  EXPECT_FALSE(IsIconic(host_));
}

// What a screen reader reads through oleacc, in this process as from any other.
class AccessibleWindow : public ToolkitWindow {
 protected:
  void SetUp() override {
    // oleacc's objects need COM on this thread, so it is initialised before the window;
    // CoUninitialize comes only after the base TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ToolkitWindow::SetUp();
    // The only control given an accessible name of its own; the others are named by their text.
    selector_.AccessibleName("Steam账户");
  }
  void TearDown() override {
    ToolkitWindow::TearDown();
    CoUninitialize();
  }
  static ComPtr<IAccessible> ObjectOf(HWND hwnd) {
    ComPtr<IAccessible> object;
    // IID_IAccessible of mingw-w64's import library is not usable as data.
    if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible), object.PutVoid())))
      object.Reset();
    return object;
  }
  static VARIANT Child(long id) {
    // A plain VT_I4 holds no resource, so Child's variants need no VariantClear.
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
  }
  static std::wstring NameOf(IAccessible* object, long id) {
    BSTR name = nullptr;
    // Anything other than S_OK, or a null BSTR, reads as "(none)". The BSTR is freed after it is
    // copied.
    if (object->get_accName(Child(id), &name) != S_OK || !name) return L"(none)";
    std::wstring text(name);
    SysFreeString(name);
    return text;
  }
  static long RoleOf(IAccessible* object, long id) {
    VARIANT role;
    VariantInit(&role);
    // -1 stands for no readable role, as when the call fails or gives a non-integer variant.
    return object->get_accRole(Child(id), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
  }
  static long StateOf(IAccessible* object, long id) {
    VARIANT state;
    VariantInit(&state);
    return object->get_accState(Child(id), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
  }
  // A child as enumeration and navigation give it: "#<id>" for a simple
  // element, "window <control id>" for a child window's object; the variant
  // is cleared.
  static std::string Describe(VARIANT& child) {
    std::string text = "(empty)";
    if (child.vt == VT_I4) {
      text = "#" + std::to_string(child.lVal);
    } else if (child.vt == VT_DISPATCH && child.pdispVal) {
      HWND hwnd = nullptr;
      ComPtr<IAccessible> object;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), object.PutVoid())) &&
          SUCCEEDED(WindowFromAccessibleObject(object.Get(), &hwnd)))
        text = "window " + std::to_string(GetDlgCtrlID(hwnd));
      else text = "(object without a window)";
    }
    VariantClear(&child);
    return text;
  }
  static std::string WindowOf(int controlId) { return "window " + std::to_string(controlId); }
  // The wine_get_version export of ntdll exists only under Wine; this tells the test which checks
  // Wine can support.
  static bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }
};

// Wine's IAccPropServices keeps nothing (SetHwndPropStr is a stub), so the
// annotation is watched through a stand-in that records what it is given;
// on Windows, oleacc's own standard object then reads the name back.
struct Annotation {
  HWND hwnd;
  DWORD idObject, idChild;
  GUID property;
  std::wstring text;
};
// Filled by SetHwndPropStr, g_cleared by ClearHwndProps and g_composed by
// ComposeHwndIdentityString.
std::vector<Annotation> g_annotations;
std::vector<Annotation> g_cleared;
std::vector<Annotation> g_composed;

// Reference counts are fixed at 1 and nothing is ever deleted, so an instance must outlive every
// use: the tests keep it in a static.
class RecordingPropServices final : public IAccPropServices {
 public:
  HRESULT WINAPI QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG WINAPI AddRef() override { return 1; }
  ULONG WINAPI Release() override { return 1; }
  HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp, LPCWSTR str) override {
    g_annotations.push_back({hwnd, idObject, idChild, idProp, str});
    return S_OK;
  }
  HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return Unexpected(); }
  HRESULT WINAPI SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD idObject, DWORD idChild, const MSAAPROPID* props,
                                int count) override {
    // One record per property cleared, with empty text, so the test can check each property on its
    // own.
    for (int i = 0; i < count; ++i) g_cleared.push_back({hwnd, idObject, idChild, props[i], {}});
    return S_OK;
  }
  // Windows composes the string itself (Wine does not): three DWORDs stand in.
  HRESULT WINAPI ComposeHwndIdentityString(HWND hwnd, DWORD idObject, DWORD idChild, BYTE** identity,
                                           DWORD* length) override {
    g_composed.push_back({hwnd, idObject, idChild, {}, {}});
    // The identity is these 12 bytes of handle, object id and child id; the identity test builds
    // the same bytes to compare.
    const DWORD parts[3] = {HandleToULong(hwnd), idObject, idChild};
    *identity = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(parts)));
    if (!*identity) return E_OUTOFMEMORY;
    memcpy(*identity, parts, sizeof(parts));
    *length = sizeof(parts);
    return S_OK;
  }
  HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
    return Unexpected();
  }
  HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return Unexpected(); }
  HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return Unexpected(); }
  HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*, AnnoScope) override {
    return Unexpected();
  }
  HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return Unexpected(); }
  HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override { return Unexpected(); }
  HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override { return Unexpected(); }

 private:
  static HRESULT Unexpected() {
    ADD_FAILURE() << "only SetHwndPropStr, ClearHwndProps and ComposeHwndIdentityString are expected";
    return E_NOTIMPL;
  }
};

TEST_F(AccessibleWindow, TheSelectorIsNamedOnTheFirstRequestAndTheOtherControlsKeepTheirNames) {
  // Static, because the toolkit keeps the pointer after this test body ends.
  static RecordingPropServices recorder;
  g_annotations.clear();
  // The lambda captures nothing and can still reach the static recorder; the toolkit now asks it
  // for the property services.
  toolkit::OverrideAccPropServices([](IAccPropServices** out) {
    *out = &recorder;
    return S_OK;
  });
  EXPECT_TRUE(g_annotations.empty()) << "nothing is annotated before a client asks";
  // A client's request, as MSAA and UI Automation make it, twice.
  g_cleared.clear();
  // Two separate requests, as MSAA and UI Automation make them; the name must be set only on the
  // first.
  for (int request = 0; request < 2; ++request) {
    ASSERT_TRUE(ObjectOf(selector_.Handle()));
  }
  ASSERT_EQ(g_annotations.size(), 1u) << "annotated once";
  const Annotation& name = g_annotations[0];
  EXPECT_EQ(name.hwnd, selector_.Handle());
  EXPECT_EQ(name.idObject, static_cast<DWORD>(OBJID_CLIENT));
  EXPECT_EQ(name.idChild, static_cast<DWORD>(CHILDID_SELF));
  constexpr GUID kPropIdName{0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
  EXPECT_TRUE(IsEqualGUID(name.property, kPropIdName)) << "PROPID_ACC_NAME";
  EXPECT_EQ(name.text, L"Steam账户");

  // The buttons are named by their own texts, through Windows' standard
  // objects. (Their roles are Windows' own too; Wine's standard objects call
  // every control a client area, so roles are not asserted.)
  for (Button* button : {&start_, &about_}) {
    // The buttons get the standard object with no annotation, named by their own text.
    const ComPtr<IAccessible> object = ObjectOf(button->Handle());
    ASSERT_TRUE(object);
    EXPECT_EQ(NameOf(object.Get(), CHILDID_SELF), TextOf(button->Handle()));
  }

  // The name goes with the selector: a later window with the same handle
  // would be announced by it otherwise.
  EXPECT_TRUE(g_cleared.empty());
  const HWND selector = selector_.Handle();
  // Destroying the selector must clear its name. The override is removed only afterwards, so the
  // clearing still reaches the recorder.
  DestroyWindow(selector);
  toolkit::OverrideAccPropServices(nullptr);
  ASSERT_EQ(g_cleared.size(), 1u) << "cleared when the selector went";
  EXPECT_EQ(g_cleared[0].hwnd, selector);
  EXPECT_EQ(g_cleared[0].idObject, static_cast<DWORD>(OBJID_CLIENT));
  EXPECT_EQ(g_cleared[0].idChild, static_cast<DWORD>(CHILDID_SELF));
  EXPECT_TRUE(IsEqualGUID(g_cleared[0].property, kPropIdName));
}

TEST_F(AccessibleWindow, CaptionButtonsArePushButtonsThatCanBePressed) {
  ShowAndSettle();
  const ComPtr<IAccessible> hostObject = ObjectOf(host_);
  ASSERT_TRUE(hostObject);
  IAccessible* host = hostObject.Get();
  EXPECT_EQ(NameOf(host, CHILDID_SELF), L"Qorvix V1.2");
  long count = 0;
  ASSERT_EQ(host->get_accChildCount(&count), S_OK);
  // Six controls plus two caption buttons; the caption buttons therefore take ids 7 and 8.
  ASSERT_EQ(count, 6 + 2) << "the six controls, then the two caption buttons";
  // The two after the standard children, left to right, where they are drawn.
  struct Case {
    long id;
    const wchar_t* name;
    RECT place;  // client coordinates
  };
  // The minimise button is child count - 1 (7) at client 204 to 238, and close is child count (8)
  // at 238 to 272; both are 30 pixels high.
  const Case cases[] = {{count - 1, L"最小化", {204, 0, 238, 30}}, {count, L"关闭", {238, 0, 272, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(NameOf(host, c.id), c.name);
    EXPECT_EQ(RoleOf(host, c.id), ROLE_SYSTEM_PUSHBUTTON);
    // Pre-set to a non-null value, so the null check below proves the call actually wrote null.
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    // S_FALSE with no object means the caption button is a simple element of the host, not an
    // object of its own.
    EXPECT_EQ(host->get_accChild(Child(c.id), &object), S_FALSE) << "a simple element";
    EXPECT_EQ(object, nullptr);
    BSTR action = nullptr;
    ASSERT_EQ(host->get_accDefaultAction(Child(c.id), &action), S_OK);
    SysFreeString(action);
    long left = 0, top = 0, width = 0, height = 0;
    // accLocation reports screen coordinates, so the expected client corner is converted before
    // comparing.
    ASSERT_EQ(host->accLocation(&left, &top, &width, &height, Child(c.id)), S_OK);
    POINT origin{c.place.left, c.place.top};
    ClientToScreen(host_, &origin);
    EXPECT_EQ(left, origin.x);
    EXPECT_EQ(top, origin.y);
    EXPECT_EQ(width, c.place.right - c.place.left);
    EXPECT_EQ(height, c.place.bottom - c.place.top);
    VARIANT hit;
    VariantInit(&hit);
    // Hit-testing the centre must give back the same child id: for the minimise button, client
    // (221, 15).
    ASSERT_EQ(host->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, c.id);
  }

  // Pressing through the accessible object must do what a mouse click does: minimise, then close.
  EXPECT_EQ(host->accDoDefaultAction(Child(count - 1)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(host_) != FALSE; }, 1000)) << "minimised";
  ShowWindow(host_, SW_RESTORE);
  PumpFor(30);
  EXPECT_EQ(host->accDoDefaultAction(Child(count)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(host_); }, 1000)) << "closed";
}

// What a screen reader's object navigation walks: AccessibleChildren gives
// the six controls as objects of their own, then the two caption buttons, and
// navigation leads from the last control to the caption buttons and back.
TEST_F(AccessibleWindow, ChildrenAreTheControlsAsObjectsThenTheCaptionButtons) {
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ASSERT_TRUE(host);
  // Room for 10 children, so an unexpected ninth would show up as got equal to 9.
  VARIANT children[10];
  LONG got = 0;
  ASSERT_TRUE(SUCCEEDED(AccessibleChildren(host.Get(), 0, 10, children, &got)));
  ASSERT_EQ(got, 8);
  struct Expected {
    std::string child;
    std::wstring name;
  };
  const Expected expected[] = {
      {WindowOf(kAccountSelectorId), L"Steam账户"},
      {WindowOf(kNicknameLabelId), TextOf(nickname_.Handle())},
      {WindowOf(kLastLoginLabelId), TextOf(lastLogin_.Handle())},
      {WindowOf(kStartButtonId), TextOf(start_.Handle())},
      {WindowOf(kNewButtonId), TextOf(new_.Handle())},
      {WindowOf(kAboutButtonId), TextOf(about_.Handle())},
      {"#7", L"最小化"},
      {"#8", L"关闭"},
  };
  for (int i = 0; i < got; ++i) {
    SCOPED_TRACE(i);
    // A control's object is Windows' window object, which takes its name from
    // the control's client object: the name is read there (Wine's window
    // objects give none).
    std::wstring name = L"(none)";
    // A control arrives as its window's object; the name is read from that control's client
    // object.
    if (children[i].vt == VT_DISPATCH) {
      ComPtr<IAccessible> object;
      HWND control = nullptr;
      if (SUCCEEDED(children[i].pdispVal->QueryInterface(__uuidof(IAccessible), object.PutVoid())) &&
          SUCCEEDED(WindowFromAccessibleObject(object.Get(), &control)))
        if (const ComPtr<IAccessible> client = ObjectOf(control)) name = NameOf(client.Get(), CHILDID_SELF);
    } else if (children[i].vt == VT_I4) {
      name = NameOf(host.Get(), children[i].lVal);
    }
    // Describe runs before the Wine skip below, so every variant is cleared even when its name is
    // not checked.
    EXPECT_EQ(Describe(children[i]), expected[i].child);
    // Wine keeps no annotation (its IAccPropServices is a stub), so there the
    // selector has no name; Windows announces the annotated one.
    if (i == 0 && UnderWine()) continue;
    EXPECT_EQ(name, expected[i].name);
  }

  // Navigation, the way object navigation walks it.
  struct Step {
    long direction;
    long from;
    std::string to;
    HRESULT result;
  };
  // Navigation from the first and last child, and across the boundary between the last control (id
  // 6) and the caption buttons (7 and 8) in both directions. Next after 8 gives S_FALSE and an
  // empty result.
  const Step steps[] = {
      {NAVDIR_FIRSTCHILD, CHILDID_SELF, WindowOf(kAccountSelectorId), S_OK},
      {NAVDIR_LASTCHILD, CHILDID_SELF, "#8", S_OK},
      {NAVDIR_PREVIOUS, 8, "#7", S_OK},
      {NAVDIR_PREVIOUS, 7, WindowOf(kAboutButtonId), S_OK},
      {NAVDIR_NEXT, 6, "#7", S_OK},
      {NAVDIR_NEXT, 7, "#8", S_OK},
      {NAVDIR_NEXT, 8, "(empty)", S_FALSE},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "direction " << step.direction << " from " << step.from);
    VARIANT end;
    VariantInit(&end);
    EXPECT_EQ(host->accNavigate(step.direction, Child(step.from), &end), step.result);
    std::string reached = Describe(end);
    // The standard object may name a child window by its id instead.
    if (reached == "#6" && step.to == WindowOf(kAboutButtonId)) reached = step.to;
    if (reached == "#1" && step.to == WindowOf(kAccountSelectorId)) reached = step.to;
    EXPECT_EQ(reached, step.to);
  }
}

// What UI Automation's proxy for MSAA asks to tie an element to its window:
// the window (IOleWindow) and an identity string per child (IAccIdentity).
TEST_F(AccessibleWindow, HostObjectNamesItsWindowAndEachChildsIdentity) {
  static RecordingPropServices recorder;
  // mingw-w64 gives IAccIdentity no __uuidof.
  constexpr GUID kIAccIdentity{0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}};
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ASSERT_TRUE(host);
  HWND window = nullptr;
  EXPECT_EQ(WindowFromAccessibleObject(host.Get(), &window), S_OK);
  EXPECT_EQ(window, host_);
  const ComPtr<IOleWindow> oleWindow = host.Query<IOleWindow>(__uuidof(IOleWindow));
  ASSERT_TRUE(oleWindow);
  window = nullptr;
  EXPECT_EQ(oleWindow->GetWindow(&window), S_OK);
  EXPECT_EQ(window, host_);

  // The standard object's own identities, where it has them (Wine's has none).
  ComPtr<IAccessible> standard;
  // A standard object for the same window and object id, used as the reference for everything the
  // host leaves to it.
  ASSERT_EQ(CreateStdAccessibleObject(host_, OBJID_CLIENT, __uuidof(IAccessible), standard.PutVoid()), S_OK);
  const ComPtr<IAccIdentity> standardIdentity = standard.Query<IAccIdentity>(kIAccIdentity);
  // The identity bytes are copied into a std::string so they can be compared byte for byte;
  // "(none)" covers a failed call or null bytes.
  auto identityOf = [](IAccIdentity* identity, DWORD child) {
    BYTE* bytes = nullptr;
    DWORD length = 0;
    if (identity->GetIdentityString(child, &bytes, &length) != S_OK || !bytes) return std::string("(none)");
    std::string text(reinterpret_cast<const char*>(bytes), length);
    CoTaskMemFree(bytes);
    return text;
  };

  toolkit::OverrideAccPropServices([](IAccPropServices** out) {
    *out = &recorder;
    return S_OK;
  });
  g_composed.clear();
  const ComPtr<IAccIdentity> identity = host.Query<IAccIdentity>(kIAccIdentity);
  ASSERT_TRUE(identity);
  // Children 0 to 6 (the host itself and its six controls) must give the standard object's
  // identities, or "(none)" where it has none.
  for (DWORD child = 0; child <= 6; ++child) {
    SCOPED_TRACE(child);
    EXPECT_EQ(identityOf(identity.Get(), child),
              standardIdentity ? identityOf(standardIdentity.Get(), child) : std::string("(none)"));
  }
  // None of those seven identities came from the recorder; the host passes them on to the standard
  // object.
  EXPECT_TRUE(g_composed.empty()) << "the standard object's children are its own";
  for (const DWORD child : {7u, 8u}) {
    SCOPED_TRACE(child);
    const DWORD parts[3] = {HandleToULong(host_), static_cast<DWORD>(OBJID_CLIENT), child};
    EXPECT_EQ(identityOf(identity.Get(), child), std::string(reinterpret_cast<const char*>(parts), sizeof(parts)));
  }
  ASSERT_EQ(g_composed.size(), 2u);
  for (size_t i = 0; i < g_composed.size(); ++i) {
    EXPECT_EQ(g_composed[i].hwnd, host_);
    EXPECT_EQ(g_composed[i].idObject, static_cast<DWORD>(OBJID_CLIENT));
    // One compose call per caption button, for 7 and then 8.
    EXPECT_EQ(g_composed[i].idChild, 7u + i);
  }
  toolkit::OverrideAccPropServices(nullptr);

  // Ids beyond the caption buttons are the standard object's to answer.
  for (const long id : {9L, 100L, -5L}) {
    SCOPED_TRACE(id);
    VARIANT ours, theirs;
    VariantInit(&ours);
    VariantInit(&theirs);
    EXPECT_EQ(host->accNavigate(NAVDIR_NEXT, Child(id), &ours),
              standard->accNavigate(NAVDIR_NEXT, Child(id), &theirs));
    EXPECT_EQ(Describe(ours), Describe(theirs));
    BSTR name = nullptr;
    BSTR standardName = nullptr;
    EXPECT_EQ(host->get_accName(Child(id), &name), standard->get_accName(Child(id), &standardName));
    SysFreeString(name);
    SysFreeString(standardName);
  }
}

// Object navigation (a screen reader's next and previous) walks from object
// to object: from the last control's own object on to the caption buttons,
// each an object of its own, and back.
TEST_F(AccessibleWindow, ObjectNavigationGoesFromTheLastControlToTheCaptionButtonsAndBack) {
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ComPtr<IAccessible> about;
  // OBJID_WINDOW gives the about button's window object, the last control and the starting point
  // of object navigation.
  ASSERT_EQ(AccessibleObjectFromWindow(about_.Handle(), OBJID_WINDOW, __uuidof(IAccessible), about.PutVoid()), S_OK);
  ASSERT_TRUE(host && about);
  // Moves from the object itself (CHILDID_SELF) and keeps only a dispatch result as an object. The
  // HRESULT is returned through result, so a null object can be told apart from a failed call.
  auto navigate = [](IAccessible* from, long direction, HRESULT* result) {
    VARIANT end;
    VariantInit(&end);
    *result = from->accNavigate(direction, Child(CHILDID_SELF), &end);
    ComPtr<IAccessible> object;
    if (end.vt == VT_DISPATCH && end.pdispVal) end.pdispVal->QueryInterface(__uuidof(IAccessible), object.PutVoid());
    VariantClear(&end);
    return object;
  };
  auto windowOf = [](IAccessible* object) {
    HWND window = nullptr;
    return SUCCEEDED(WindowFromAccessibleObject(object, &window)) ? window : nullptr;
  };

  HRESULT result = E_FAIL;
  const ComPtr<IAccessible> minimize = navigate(about.Get(), NAVDIR_NEXT, &result);
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(minimize) << "next from the last control";
  const ComPtr<IAccessible> close = navigate(minimize.Get(), NAVDIR_NEXT, &result);
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(close);
  // After the close button, navigation ends with S_FALSE and no object.
  EXPECT_FALSE(navigate(close.Get(), NAVDIR_NEXT, &result));
  EXPECT_EQ(result, S_FALSE) << "nothing after the close button";

  // Each button's object says what the host says of that child.
  const long count = [&] {
    long n = 0;
    host->get_accChildCount(&n);
    return n;
  }();
  // The minimise button's object matches host child count - 1, and the close button's matches
  // child count.
  for (const auto& [object, id] : {std::pair{minimize.Get(), count - 1}, std::pair{close.Get(), count}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(NameOf(object, CHILDID_SELF), NameOf(host.Get(), id));
    EXPECT_EQ(RoleOf(object, CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(windowOf(object), host_);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(object->get_accParent(parent.Put()), S_OK);
    ComPtr<IAccessible> parentObject = parent.Query<IAccessible>(__uuidof(IAccessible));
    ASSERT_TRUE(parentObject);
    EXPECT_EQ(windowOf(parentObject.Get()), host_);
    long left = 0, top = 0, width = 0, height = 0, hostLeft = 0, hostTop = 0, hostWidth = 0, hostHeight = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ(host->accLocation(&hostLeft, &hostTop, &hostWidth, &hostHeight, Child(id)), S_OK);
    // The object's own location must be exactly the host's location for that child.
    EXPECT_EQ(std::tuple(left, top, width, height), std::tuple(hostLeft, hostTop, hostWidth, hostHeight));
  }

  // Back: from the close button to the minimise button, then the last control.
  const ComPtr<IAccessible> back = navigate(close.Get(), NAVDIR_PREVIOUS, &result);
  ASSERT_TRUE(back);
  EXPECT_EQ(NameOf(back.Get(), CHILDID_SELF), NameOf(host.Get(), count - 1));
  const ComPtr<IAccessible> control = navigate(back.Get(), NAVDIR_PREVIOUS, &result);
  EXPECT_EQ(result, S_OK);
  ASSERT_TRUE(control);
  // Previous from the minimise button leads back into the controls, to the about button's window.
  EXPECT_EQ(windowOf(control.Get()), about_.Handle());

  // The other controls' objects are Windows' own: next from the one before the
  // last is the last (Wine's window objects do not navigate).
  ComPtr<IAccessible> newButton;
  ASSERT_EQ(AccessibleObjectFromWindow(new_.Handle(), OBJID_WINDOW, __uuidof(IAccessible), newButton.PutVoid()),
            S_OK);
  const ComPtr<IAccessible> next = navigate(newButton.Get(), NAVDIR_NEXT, &result);
  // Under Wine the standard window objects do not navigate, so this step is checked only
  // elsewhere.
  if (!UnderWine()) {
    ASSERT_TRUE(next);
    EXPECT_EQ(windowOf(next.Get()), about_.Handle());
  }

  // Pressed through its own object, the close button closes the window.
  EXPECT_EQ(close->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(host_); }, 1000)) << "closed";
}

// A modal box disables the window: its caption buttons cannot be pressed by
// the mouse then, nor by a screen reader.
TEST_F(AccessibleWindow, CaptionButtonsAreUnavailableWhileTheWindowIsDisabled) {
  ShowAndSettle();
  const ComPtr<IAccessible> host = ObjectOf(host_);
  ASSERT_TRUE(host);
  // Disabled first, then enabled again, so the same checks show that the state follows
  // EnableWindow both ways.
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    EnableWindow(host_, enabled ? TRUE : FALSE);
    for (const long id : {7L, 8L}) {
      // STATE_SYSTEM_UNAVAILABLE is set exactly while the host is disabled, for both caption
      // buttons.
      EXPECT_EQ((StateOf(host.Get(), id) & STATE_SYSTEM_UNAVAILABLE) != 0, !enabled) << id;
      BSTR action = nullptr;
      // A disabled caption button offers no default action (S_FALSE); an enabled one does.
      EXPECT_EQ(host->get_accDefaultAction(Child(id), &action), enabled ? S_OK : S_FALSE) << id;
      SysFreeString(action);
    }
    if (!enabled) {
      EXPECT_TRUE(FAILED(host->accDoDefaultAction(Child(8))));
      // 100 ms of pumping gives any close the call might have queued time to run before the window
      // is checked.
      PumpFor(100);
      EXPECT_TRUE(IsWindow(host_)) << "not closed while disabled";
    }
  }
}

}  // namespace
