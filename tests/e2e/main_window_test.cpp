// The main window as a user meets it: started for real under a simple Steam
// set-up (SteamPath and SteamExe set, a login file without accounts), looked
// at from outside, and ended the two ways a running program can end. Its texts
// and places are those of the display language the program speaks on this
// system.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_win.h"
#include "platform/unique_handle_win.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids_win.h"

namespace {

using namespace e2e;

// Steam's 2024 layout with no remembered account: the table stays empty and no
// message comes up, so the window shows exactly what start-up built.
constexpr char kNoAccounts[] = "\"users\"\n{\n}\n";

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
    ASSERT_TRUE(folder_.WriteLoginUsers(kNoAccounts));
    folder_.Register(folder_.InstallStandIn());
    app_ = LaunchQorvix();
    ASSERT_TRUE(app_.Started()) << "cannot start " << WideToUtf8(QorvixExe());
    window_ = WaitForMainWindow(app_.Pid());
    ASSERT_NE(window_, nullptr) << "no main window";
  }
  void TearDown() override {
    app_.Kill();
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
  }

  SteamFolder folder_;
  Process app_;
  HWND window_ = nullptr;
};

TEST_F(MainWindowTest, ShowsTitleSizeAndControlsAt96Dpi) {
  ASSERT_EQ(GetDpiForWindow(window_), 96u) << "the expected pixels are those at 96 DPI";
  EXPECT_EQ(TextOf(window_), L"Qorvix V1.2");
  const RECT outer = RectRelativeTo(window_, window_);
  EXPECT_EQ(outer.right - outer.left, 272);
  EXPECT_EQ(outer.bottom - outer.top, 215);

  struct Expected {
    int id;
    const wchar_t* className;
    caption::Rect rect;  // relative to the window's top-left corner
    std::wstring text;
  };
  // The places and texts of the display language the program speaks here. The
  // selector is a drop-down list: its window rect is the closed field.
  const MainWindowLayout layout = SystemLayout();
  const Expected controls[] = {
      {kAccountSelectorId, L"COMBOBOX", layout.selector, L""},
      {kNicknameLabelId, L"STATIC", layout.nicknameLabel, SystemText(&UiTexts::nicknamePrefix)},
      {kLastLoginLabelId, L"STATIC", layout.lastLoginLabel, SystemText(&UiTexts::lastLoginPrefix)},
      {kStartButtonId, L"BUTTON", layout.startButton, SystemText(&UiTexts::startButton)},
      {kNewButtonId, L"BUTTON", layout.newButton, SystemText(&UiTexts::newButton)},
      {kAboutButtonId, L"BUTTON", layout.aboutButton, SystemText(&UiTexts::aboutButton)},
  };
  for (const Expected& expected : controls) {
    SCOPED_TRACE(WideToUtf8(expected.className) + " id " + std::to_string(expected.id));
    const ControlInfo control = ReadControl(window_, expected.id);
    ASSERT_NE(control.hwnd, nullptr);
    EXPECT_EQ(Upper(control.className), expected.className);
    EXPECT_TRUE(control.style & WS_VISIBLE);
    EXPECT_EQ(control.rect.left, expected.rect.left);
    EXPECT_EQ(control.rect.top, expected.rect.top);
    EXPECT_EQ(control.rect.right, expected.rect.right);
    if (expected.id == kAccountSelectorId) {
      // The field is as tall as its font needs, clear of the row below.
      EXPECT_GE(control.rect.bottom, expected.rect.bottom);
      EXPECT_LE(control.rect.bottom, layout.nicknameLabel.top);
    } else {
      EXPECT_EQ(control.rect.bottom, expected.rect.bottom);
    }
    EXPECT_EQ(WideToUtf8(control.text), WideToUtf8(expected.text));
  }

  const ComboContents selector = ReadCombo(window_, kAccountSelectorId);
  EXPECT_EQ(selector.count, 0);
  EXPECT_EQ(selector.selected, CB_ERR);
  EXPECT_EQ(ReadControl(window_, kAccountSelectorId).style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
}

TEST_F(MainWindowTest, OnlyTheNewButtonHasATooltip) {
  const struct {
    int id;
    std::wstring tip;
  } buttons[] = {
      {kStartButtonId, L""},
      {kNewButtonId, SystemText(&UiTexts::newButtonTip)},
      {kAboutButtonId, L""},
  };
  for (const auto& button : buttons) {
    SCOPED_TRACE("button id " + std::to_string(button.id));
    HWND control = GetDlgItem(window_, button.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(WideToUtf8(TooltipTextFor(app_.Pid(), control)), WideToUtf8(button.tip));
  }
}

// What a screen reader in another process reads of the caption buttons.
TEST_F(MainWindowTest, CaptionButtonsReachScreenReaders) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  ComPtr<IAccessible> host;
  ASSERT_EQ(AccessibleObjectFromWindow(window_, OBJID_CLIENT, __uuidof(IAccessible), host.PutVoid()), S_OK);
  ASSERT_TRUE(host);
  long count = 0;
  EXPECT_EQ(host->get_accChildCount(&count), S_OK);
  const struct {
    long id;
    std::wstring name;
  } buttons[] = {{count - 1, SystemText(&WindowsTexts::minimizeButtonName)},
                 {count, SystemText(&WindowsTexts::closeButtonName)}};
  for (const auto& button : buttons) {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = button.id;
    BSTR name = nullptr;
    EXPECT_EQ(host->get_accName(child, &name), S_OK);
    EXPECT_EQ(WideToUtf8(name ? name : L""), WideToUtf8(button.name));
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(host->get_accRole(child, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
  }
  // Pressing close ends the program, as a click would.
  VARIANT close;
  close.vt = VT_I4;
  close.lVal = count;
  EXPECT_EQ(host->accDoDefaultAction(close), S_OK);
  host.Reset();  // before the apartment goes
  EXPECT_TRUE(WaitUntilGone(window_));
  CoUninitialize();
}

// The start button as it shows on the screen: its icon, a clear gap, its text.
TEST_F(MainWindowTest, StartIconKeepsClearOfItsText) {
  // Once the fade-in is over (opaque, or no longer layered) and the window
  // has painted what that brought.
  ASSERT_TRUE(PollUntil(kDefaultTimeoutMs, [&] {
    BYTE alpha = 0;
    const bool layered = GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_LAYERED;
    return !layered || (GetLayeredWindowAttributes(window_, nullptr, &alpha, nullptr) && alpha == 255);
  })) << "the window never became opaque";
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &ignored);
  HWND start = GetDlgItem(window_, kStartButtonId);
  ASSERT_NE(start, nullptr);
  // Columns with anything drawn on the button's face, in the icon's rows, as
  // the screen shows them now.
  const auto inkedColumns = [start] {
    RECT r{};
    GetWindowRect(start, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    const COLORREF face = GetPixel(dc, 6, height / 2);
    std::string columns;
    for (int x = 6; x < width - 6; ++x) {
      bool inked = false;
      for (int y = height / 2 - 6; y < height / 2 + 6; ++y) inked = inked || GetPixel(dc, x, y) != face;
      columns += inked ? '#' : '.';
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return columns;
  };
  // The window's paint reaches the screen through the X server on its own
  // connection, so a busy machine may show it a moment later: read until two
  // reads 50 ms apart agree.
  std::string columns = inkedColumns();
  PollUntil(kDefaultTimeoutMs, [&] {
    Sleep(50);
    std::string again = inkedColumns();
    const bool settled = again == columns && again.find('#') != std::string::npos;
    columns = std::move(again);
    return settled;
  });
  // The icon is the first run of inked columns; the gap after it comes before the text.
  const size_t icon = columns.find('#');
  ASSERT_NE(icon, std::string::npos) << columns;
  const size_t iconEnd = columns.find('.', icon);
  ASSERT_NE(iconEnd, std::string::npos) << columns;
  const size_t text = columns.find('#', iconEnd);
  ASSERT_NE(text, std::string::npos) << columns;
  EXPECT_GE(iconEnd - icon, 12u) << "the 16-pixel icon: " << columns;
  EXPECT_GE(text - iconEnd, 3u) << "space between icon and text: " << columns;
}

TEST_F(MainWindowTest, CannotBeResizedOrMaximised) {
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);

  // Edges and corners, on the outermost pixel and a few pixels in: never a
  // sizing code, so the mouse cannot grab a border.
  const RECT outer = RectRelativeTo(window_, window_);
  const int w = outer.right, h = outer.bottom;
  for (int inset : {0, 2, 4}) {
    const POINT points[] = {
        {inset, h / 2}, {w - 1 - inset, h / 2}, {w / 2, inset},         {w / 2, h - 1 - inset},
        {inset, inset}, {w - 1 - inset, inset}, {inset, h - 1 - inset}, {w - 1 - inset, h - 1 - inset},
    };
    for (const POINT& p : points) {
      const LRESULT hit = HitTest(window_, p);
      EXPECT_FALSE(hit == HTSIZE || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT))
          << "hit-test code " << hit << " at " << p.x << "," << p.y;
    }
  }

  // What would maximise a window: a double click on the caption strip, and the
  // maximise command that the keyboard and the system menu send.
  RECT before{};
  GetWindowRect(window_, &before);
  const POINT caption{w / 3, 10};
  RECT screen{};
  GetWindowRect(window_, &screen);
  PostMessageW(window_, WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(HitTest(window_, caption)),
               MAKELPARAM(screen.left + caption.x, screen.top + caption.y));
  PostMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  // A sent message is handled after the posted ones: the window has seen them.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &ignored);
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_FALSE(IsZoomed(window_));
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

// The keyboard, through the system's input queue: Alt+Space opens the system
// menu (Escape closes it, the window stays), Alt+F4 closes the window and the
// program ends with exit code 0.
TEST_F(MainWindowTest, AltSpaceOpensTheSystemMenuAndAltF4Closes) {
  ASSERT_TRUE(PressKeys(window_, {VK_MENU, VK_SPACE})) << "the window does not come to the front";
  HWND menu = WaitForWindowOfClass(app_.Pid(), L"#32768");
  ASSERT_NE(menu, nullptr) << "no system menu";
  ASSERT_TRUE(PressKeys(window_, {VK_ESCAPE}) || PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0));
  EXPECT_TRUE(WaitUntilGone(menu)) << "the system menu stays open";
  EXPECT_TRUE(app_.Running());
  EXPECT_TRUE(IsWindowVisible(window_));

  // With the focus on a button: the selector has it at start, and under Wine
  // a focused combo box takes Alt+F4 for F4 and drops its list down (Windows'
  // closes the window from any control). The window does no dialog
  // navigation, so the focus is set from here, through the shared input state.
  const DWORD appThread = GetWindowThreadProcessId(window_, nullptr);
  ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), appThread, TRUE));
  SetFocus(GetDlgItem(window_, kAboutButtonId));
  AttachThreadInput(GetCurrentThreadId(), appThread, FALSE);
  GUITHREADINFO focus{};
  focus.cbSize = sizeof focus;
  ASSERT_TRUE(PollUntil(kDefaultTimeoutMs, [&] {
    return GetGUIThreadInfo(appThread, &focus) && focus.hwndFocus == GetDlgItem(window_, kAboutButtonId);
  })) << "the about button did not take the focus";
  ASSERT_TRUE(PressKeys(window_, {VK_MENU, VK_F4}));
  EXPECT_EQ(app_.WaitForExit(), 0);
  EXPECT_FALSE(IsWindow(window_));
}

// Windows refuses the main window (a CBT hook set on the program's thread
// before it runs answers the window's creation with "refused"): the system's
// own box says why, no window of the program's shows, and once the box is
// closed the program ends with exit code 0.
TEST(MainWindowRefused, TheSystemsBoxTellsAndTheProgramEndsWithZero) {
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  SteamFolder folder;
  ASSERT_TRUE(folder.WriteLoginUsers(kNoAccounts));
  folder.Register(folder.InstallStandIn());

  const HMODULE hookLibrary = LoadLibraryW(test_support::WindowRefusalHookPath().c_str());
  ASSERT_NE(hookLibrary, nullptr) << WideToUtf8(test_support::WindowRefusalHookPath());
  const auto refuse =
      reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hookLibrary, "RefuseHostWindow")));
  ASSERT_NE(refuse, nullptr);
  const std::wstring exe = QorvixExe();
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             nullptr, &startup, &created));
  Process app(created.hProcess, created.dwProcessId);
  const UniqueThread thread(created.hThread);
  const HHOOK hook = SetWindowsHookExW(WH_CBT, refuse, hookLibrary, created.dwThreadId);
  ASSERT_NE(hook, nullptr);
  ResumeThread(thread.Get());

  HWND box = WaitForDialog(app.Pid(), L"Qorvix");
  ASSERT_NE(box, nullptr) << "no box of the system's";
  const DialogContents contents = ReadDialog(box);
  EXPECT_EQ(WideToUtf8(contents.text), SystemWindowsTexts().windowFailure);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  for (HWND w : TopLevelWindowsOf(app.Pid()))
    EXPECT_NE(ClassOf(w), kHostWindowClass) << "a main window was made after all";
  ASSERT_TRUE(PressDialogButton(box, IDOK));
  EXPECT_EQ(app.WaitForExit(), 0);
  UnhookWindowsHookEx(hook);
  FreeLibrary(hookLibrary);
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
}

// Both ways a running program ends: the window's close button, and a quit
// message to its thread. Either way the process ends with exit code 0.
struct WayOut {
  const char* name;
  void (*act)(HWND window);
};

class MainWindowEndTest : public MainWindowTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(MainWindowEndTest, EndsWithExitCodeZero) {
  GetParam().act(window_);
  EXPECT_EQ(app_.WaitForExit(10000), 0);
  EXPECT_FALSE(IsWindow(window_));
}

const WayOut kWaysOut[] = {
    {"CloseButton", [](HWND window) { ASSERT_TRUE(ClickCloseButton(window)); }},
    {"QuitMessage",
     [](HWND window) { ASSERT_TRUE(PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0)); }},
};

INSTANTIATE_TEST_SUITE_P(WaysOut, MainWindowEndTest, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

}  // namespace
