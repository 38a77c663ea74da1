// A switch from a shortcut: the real qorvix.exe started with `--account NAME`
// (and Steam's own arguments after it) against a Steam folder with a running
// stand-in Steam. No main window ever shows; the boxes the switch needs stand
// alone (no owner, the program's icon); the exit code says whether Steam was
// started for the account; a box cancelled leaves Steam and its key alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "resources/control_ids_win.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/running_steam_test.h"

namespace {

using namespace e2e;

// Three remembered accounts; zhang_san's saved sign-in is in local.vdf.
constexpr wchar_t kLoginFixture[] = L"loginusers_2024_mostrecent.vdf";
const std::string kLocalVdf =
    "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
    "\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n"
    "\t\t\t\t\t\"a792bb891\"\t\t\"01000000d08c9ddf0115d1118c7a00c04fc297ed\"\n"
    "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
const std::string kPickerOn =
    "\"InstallConfigStore\"\n{\n\t\"WebStorage\"\n\t{\n\t\t\"Auth\"\n\t\t{\n"
    "\t\t\t\"AlwaysShowUserChooser\"\t\t\"1\"\n\t\t}\n\t}\n}\n";

enum class Box { None, Check, Unknown, Usage, NoSteamFolder };
enum class Answer { None, GoOn, Cancel, Escape };

struct Scenario {
  const char* name;
  const wchar_t* arguments;  // after the program's path, as a shortcut's target line holds them
  Box box = Box::None;
  Answer answer = Answer::None;
  bool pickerOn = false;
  bool steamRegistered = true;
  const wchar_t* unknownName = L"";   // the name the unknown-name box shows
  const wchar_t* expectedUser = L"";  // empty: no switch, exit code 1
  const wchar_t* passedOn = L"";      // what follows `"<SteamExe>" ` on Steam's command line
  std::vector<std::wstring> steamArguments{};
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {.name = "KnownNameSwitchesWithSteamsArguments",
     .arguments = L"--account zhang_san -applaunch 440 \"a b\" \"\"",
     .expectedUser = L"zhang_san",
     .passedOn = L" -applaunch 440 \"a b\" \"\"",
     .steamArguments = {L"-applaunch", L"440", L"a b", L""}},
    {.name = "EqualsFormSwitches",
     .arguments = L"--account=zhang_san -silent",
     .expectedUser = L"zhang_san",
     .passedOn = L" -silent",
     .steamArguments = {L"-silent"}},
    {.name = "PickerCancel",
     .arguments = L"--account zhang_san",
     .box = Box::Check,
     .answer = Answer::Cancel,
     .pickerOn = true},
    {.name = "PickerEscape",
     .arguments = L"--account zhang_san",
     .box = Box::Check,
     .answer = Answer::Escape,
     .pickerOn = true},
    {.name = "PickerGoOn",
     .arguments = L"--account zhang_san -applaunch 440",
     .box = Box::Check,
     .answer = Answer::GoOn,
     .pickerOn = true,
     .expectedUser = L"zhang_san",
     .passedOn = L" -applaunch 440",
     .steamArguments = {L"-applaunch", L"440"}},
    // player_one is remembered but has no saved sign-in: the password form.
    {.name = "PasswordFormCancel",
     .arguments = L"--account player_one",
     .box = Box::Check,
     .answer = Answer::Cancel},
    {.name = "UnknownNameCancel",
     .arguments = L"--account zhang_sann",
     .box = Box::Unknown,
     .answer = Answer::Cancel,
     .unknownName = L"zhang_sann"},
    // Blanks and letters beyond the ANSI code page (ü is not in GBK) arrive
    // exactly.
    {.name = "UnknownNameGoOnSwitchesAsNew",
     .arguments = L"--account \"张 三 Jürgen\"",
     .box = Box::Unknown,
     .answer = Answer::GoOn,
     .unknownName = L"张 三 Jürgen",
     .expectedUser = L"张 三 Jürgen"},
    {.name = "EmptyNameShowsUsage", .arguments = L"--account= -silent", .box = Box::Usage},
    {.name = "NoNameShowsUsage", .arguments = L"--account", .box = Box::Usage},
    {.name = "NoSteamFolder",
     .arguments = L"--account zhang_san",
     .box = Box::NoSteamFolder,
     .steamRegistered = false},
};

// Polls until `done` or the time is up, failing the test if the process
// shows any window but a dialog box meanwhile.
template <typename Check>
bool PollWithoutMainWindow(DWORD pid, Check done, DWORD timeoutMs = kDefaultTimeoutMs) {
  return PollUntil(timeoutMs, [&] {
    for (HWND w : VisibleWindowsOf(pid)) {
      EXPECT_EQ(ClassOf(w), L"#32770") << "a window that is not a box showed: " << WideToUtf8(TextOf(w));
    }
    return done();
  });
}

class ShortcutTest : public RunningSteamTest<Scenario> {};

TEST_P(ShortcutTest, SwitchesWithoutTheWindow) {
  const Scenario& s = GetParam();
  const UiTexts& texts = SystemTexts();
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  ASSERT_TRUE(folder_.WriteLoginUsersFromFixture(kLoginFixture));
  ASSERT_TRUE(WriteFileBytes(localVdf_, kLocalVdf));
  if (s.pickerOn) {
    ASSERT_TRUE(WriteFileBytes(folder_.Path() + L"\\config\\config.vdf", kPickerOn));
  }
  const std::wstring steamExe = folder_.InstallStandIn();
  steam_ = Launch(steamExe, L"", log_.Env(), folder_.Path());
  ASSERT_TRUE(steam_.Started());
  ASSERT_EQ(log_.WaitForEntries(1).size(), 1u) << "the stand-in did not come up";
  if (s.steamRegistered) {
    folder_.Register(steamExe);
    SetSteamText(L"AutoLoginUser", L"old_login");
  }
  const RegistrySnapshot registryBefore = SnapshotSteamKey();

  app_ = Launch(QorvixExe(), s.arguments, log_.Env(), qorvixHome_.Path());
  ASSERT_TRUE(app_.Started());
  const DWORD pid = app_.Pid();

  if (s.box != Box::None) {
    std::string title, text;
    switch (s.box) {
      case Box::Check: title = texts.switchCheckTitle; break;
      case Box::Unknown: title = texts.switchCheckTitle; break;
      case Box::Usage: title = texts.noAccountTitle; break;
      case Box::NoSteamFolder: title = texts.failedTitle; break;
      case Box::None: break;
    }
    HWND box = nullptr;
    PollWithoutMainWindow(pid, [&] { return (box = WaitForDialog(pid, Utf8ToWide(title), 0)) != nullptr; });
    ASSERT_NE(box, nullptr) << "no box titled " << title;
    EXPECT_TRUE(steam_.Running()) << "Steam was ended before the answer";
    EXPECT_EQ(DescribeChanges(registryBefore, SnapshotSteamKey()), "") << "the key was written before the answer";
    // A window of its own: no owner (its own taskbar button), the program's
    // icon, and the keyboard's focus on one of its buttons.
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    // Wine 8 answers another process's WM_GETICON with none, even for the
    // main window, whose icon is set: the icon is looked at on Windows only.
    if (!UnderWine()) {
      EXPECT_NE(SendMessageW(box, WM_GETICON, ICON_BIG, 0), 0) << "the box has not the program's icon";
    }

    const DialogContents contents = ReadDialog(box);
    if (s.box == Box::Check) {
      EXPECT_EQ(WideToUtf8(contents.text), s.pickerOn ? texts.showsPickerText : texts.needsPasswordText);
    } else if (s.box == Box::Unknown) {
      std::string expected = texts.unknownAccountText;
      expected.replace(expected.find("{}"), 2, WideToUtf8(s.unknownName));
      EXPECT_EQ(WideToUtf8(contents.text), expected);
    } else if (s.box == Box::Usage) {
      EXPECT_EQ(WideToUtf8(contents.text), texts.accountOptionUsage);
    } else {
      EXPECT_EQ(WideToUtf8(contents.text), texts.steamFolderUnreadable);
    }
    if (s.answer == Answer::None) {
      ASSERT_EQ(contents.buttons.size(), 1u);
      EXPECT_EQ(WideToUtf8(contents.buttons[0].text), texts.messageBoxOk);
      ASSERT_TRUE(PressDialogButton(box, IDOK));
    } else {
      // Go on on the left, cancel on the right, as every question of the
      // program.
      ASSERT_EQ(contents.buttons.size(), 2u);
      EXPECT_EQ(contents.buttons[0].id, IDOK);
      EXPECT_EQ(WideToUtf8(contents.buttons[0].text), texts.switchCheckGoOn);
      EXPECT_EQ(contents.buttons[1].id, IDCANCEL);
      EXPECT_EQ(WideToUtf8(contents.buttons[1].text), texts.switchCheckCancel);
      switch (s.answer) {
        case Answer::GoOn: ASSERT_TRUE(PressDialogButton(box, IDOK)); break;
        case Answer::Cancel: ASSERT_TRUE(PressDialogButton(box, IDCANCEL)); break;
        case Answer::Escape: PostMessageW(GetDlgItem(box, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 1); break;
        case Answer::None: break;
      }
    }
  }

  PollWithoutMainWindow(pid, [&] { return !app_.Running(); });
  const bool switches = *s.expectedUser != L'\0';
  EXPECT_EQ(app_.WaitForExit(), switches ? 0 : 1) << "the exit code tells whether Steam was started";
  if (switches) {
    EXPECT_EQ(steam_.WaitForExit(5000), 0) << "the running Steam was not ended";
    const auto entries = log_.WaitForEntries(2);
    ASSERT_EQ(entries.size(), 2u) << "Steam was not started again exactly once";
    const std::wstring expectedLine = L"\"" + ForwardSlashes(steamExe) + L"\" " + s.passedOn;
    EXPECT_EQ(WideToUtf8(entries[1].commandLine), WideToUtf8(expectedLine));
    EXPECT_EQ(JoinForMessage(ArgumentsOf(entries[1].commandLine)), JoinForMessage(s.steamArguments));
    EXPECT_EQ(WideToUtf8(entries[1].autoLoginUser), WideToUtf8(s.expectedUser));
    std::wstring saved;
    EXPECT_TRUE(ReadSteamText(L"AutoLoginUser", saved));
    EXPECT_EQ(WideToUtf8(saved), WideToUtf8(s.expectedUser));
  } else {
    // Long enough for a kill and a start 500 ms later to show themselves.
    Sleep(1200);
    EXPECT_TRUE(steam_.Running()) << "Steam was ended";
    EXPECT_EQ(log_.Entries().size(), 1u) << "a Steam was started";
    EXPECT_EQ(DescribeChanges(registryBefore, SnapshotSteamKey()), "") << "the key was written";
  }
}

INSTANTIATE_TEST_SUITE_P(Shortcut, ShortcutTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

// `--account` anywhere but first is one of Steam's arguments: the window
// opens as ever, and the start button hands it on.
TEST(ShortcutOptionLater, OpensTheWindowAndPassesItOn) {
  SteamFolder folder;
  SteamFolder home;
  StandInLog log;
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  ASSERT_TRUE(folder.WriteLoginUsersFromFixture(kLoginFixture));
  const std::wstring steamExe = folder.InstallStandIn();
  folder.Register(steamExe);
  Process app = Launch(QorvixExe(), L"-silent --account zhang_san", log.Env(), home.Path());
  ASSERT_TRUE(app.Started());
  HWND window = WaitForMainWindow(app.Pid());
  ASSERT_NE(window, nullptr) << "no main window";
  ASSERT_TRUE(ClickButton(window, kStartButtonId));
  EXPECT_EQ(app.WaitForExit(), 0);
  const auto entries = log.WaitForEntries(1);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(JoinForMessage(ArgumentsOf(entries[0].commandLine)),
            JoinForMessage({L"-silent", L"--account", L"zhang_san"}));
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
}

}  // namespace
