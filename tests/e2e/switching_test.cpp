// Account switching as a user meets it: the real qorvix.exe started against a
// Steam folder with a stand-in steam.exe, its start, new and about buttons
// pressed, and what follows watched from outside: which Steam ran with which
// command line, in which folder, for which account; which message came up;
// what changed in Steam's registry key and login file.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/toolkit_win.h"
#include "platform/unique_handle_win.h"
#include "tests/e2e/driver.h"
#include "tests/support/processes_win.h"
#include "resources/control_ids_win.h"

namespace {

using namespace e2e;

// Steam's 2022-2026 layout with three remembered accounts; zhang_san is the
// most recent and preselected, player_three is the third entry.
constexpr wchar_t kLoginFixture[] = L"loginusers_2024_mostrecent.vdf";
constexpr wchar_t kPreselected[] = L"zhang_san";
constexpr int kThirdEntry = 2;  // 0-based, as the control counts
constexpr wchar_t kThirdAccount[] = L"player_three";

// Two accounts with their passwords kept but neither marked most recent: the
// selector is filled and nothing is selected.
constexpr char kNoneMostRecent[] =
    "\"users\"\n{\n"
    "\t\"76561198000000021\"\n\t{\n"
    "\t\t\"AccountName\"\t\t\"alpha_none\"\n\t\t\"PersonaName\"\t\t\"Alpha\"\n"
    "\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\"MostRecent\"\t\t\"0\"\n\t\t\"Timestamp\"\t\t\"1690000000\"\n"
    "\t}\n"
    "\t\"76561198000000022\"\n\t{\n"
    "\t\t\"AccountName\"\t\t\"beta_none\"\n\t\t\"PersonaName\"\t\t\"Beta\"\n"
    "\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\"mostrecent\"\t\t\"0\"\n\t\t\"Timestamp\"\t\t\"1700000000\"\n"
    "\t}\n"
    "}\n";

// Long enough for a switch that should not have happened to show itself: the
// kill comes first, right after the click, and a start follows 500 ms later.
constexpr DWORD kQuietMs = 1200;

// ---- Small helpers ----------------------------------------------------------------

void DeleteSteamValue(const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, kSteamKey, name); }

bool IsSwitchValue(const RegistryEntry& entry) {
  return entry.subKey.empty() &&
         (SameText(entry.name, L"AutoLoginUser") || SameText(entry.name, L"RememberPassword"));
}
RegistrySnapshot WithoutSwitchValues(RegistrySnapshot snapshot) {
  snapshot.erase(std::remove_if(snapshot.begin(), snapshot.end(), IsSwitchValue), snapshot.end());
  return snapshot;
}
const RegistryEntry* FindValue(const RegistrySnapshot& snapshot, const wchar_t* name) {
  for (const RegistryEntry& entry : snapshot)
    if (entry.subKey.empty() && SameText(entry.name, name)) return &entry;
  return nullptr;
}

// AutoLoginUser as REG_SZ holding exactly the name and its terminating zero,
// RememberPassword as the REG_DWORD 1.
void ExpectSwitchValues(const RegistrySnapshot& snapshot, const std::wstring& user) {
  const RegistryEntry* login = FindValue(snapshot, L"AutoLoginUser");
  ASSERT_NE(login, nullptr) << "AutoLoginUser missing";
  EXPECT_EQ(login->type, static_cast<DWORD>(REG_SZ));
  std::vector<BYTE> expected(reinterpret_cast<const BYTE*>(user.c_str()),
                             reinterpret_cast<const BYTE*>(user.c_str() + user.size() + 1));
  EXPECT_EQ(login->data, expected) << "AutoLoginUser should be \"" << WideToUtf8(user) << "\" with its zero";
  const RegistryEntry* remember = FindValue(snapshot, L"RememberPassword");
  ASSERT_NE(remember, nullptr) << "RememberPassword missing";
  EXPECT_EQ(remember->type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(remember->data, (std::vector<BYTE>{1, 0, 0, 0}));
}

// True when `holds` stays true for the whole time (checked every 20 ms).
template <typename Check>
bool HoldsFor(DWORD ms, Check holds) {
  const ULONGLONG end = GetTickCount64() + ms;
  do {
    if (!holds()) return false;
    Sleep(20);
  } while (GetTickCount64() < end);
  return holds();
}

// ---- The set-up every scenario starts from ------------------------------------------

enum class SteamRuns {
  No,
  StandIn,
  Watcher,
  Protected,  // a stand-in that nobody may end (as an elevated Steam is to Qorvix)
};

struct Scene {
  std::string loginUsers{};  // empty: the three-account fixture
  const wchar_t* standInName = L"steam.exe";
  SteamRuns steam = SteamRuns::StandIn;
  bool steamExeRegistered = true;
  const wchar_t* qorvixArguments = L"";
  bool dropSteamPathWhileOpen = false;
  // Stand-in copies started before Steam (so a snapshot lists them first)
  // under names that only look like steam.exe: none of them may be ended.
  std::vector<std::wstring> lookalikes{};
  // Access to Steam's key denied to everyone once Steam's values are in place
  // (0: none), as a security program or a policy can.
  REGSAM deniedOnKey = 0;
  // Where qorvix.exe is started from (empty: where the build put it).
  std::wstring qorvixExe{};
};

class SwitchingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    app_.Kill();
    denial_.reset();  // before the key is deleted
    for (Process& lookalike : lookalikes_) lookalike.Kill();
    watcherJob_.EndAll();  // first, or it starts Steam again; with every copy it started
    watcher_.Kill();
    KillProcessesNamed(L"steam_watcher.exe");
    steam_.Kill();
    KillProcessesNamed(L"steam.exe");  // any case, STEAM.EXE too
    DeleteSteamKey();
  }

  // Steam's folder and key as Steam leaves them, a Steam already running (or
  // not), and Qorvix started from a folder of its own with its main window up.
  void Start(const Scene& setup) {
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
    if (setup.loginUsers.empty()) {
      ASSERT_TRUE(folder_.WriteLoginUsersFromFixture(kLoginFixture));
    } else {
      ASSERT_TRUE(folder_.WriteLoginUsers(setup.loginUsers));
    }
    steamExe_ = folder_.InstallStandIn(setup.standInName);
    folder_.Register(setup.steamExeRegistered ? steamExe_ : L"");
    SeedOtherSteamValues();

    lookalikes_.clear();
    for (const std::wstring& name : setup.lookalikes) {
      lookalikes_.push_back(Launch(folder_.InstallStandIn(name), L"", log_.Env(), folder_.Path()));
      ASSERT_TRUE(lookalikes_.back().Started()) << "cannot start " << WideToUtf8(name);
      ASSERT_EQ(log_.WaitForEntries(lookalikes_.size()).size(), lookalikes_.size()) << WideToUtf8(name);
    }

    if (setup.steam == SteamRuns::StandIn || setup.steam == SteamRuns::Protected) {
      Environment env = log_.Env();
      if (setup.steam == SteamRuns::Protected) env.emplace_back(L"QORVIX_STANDIN_PROTECT", L"1");
      steam_ = Launch(steamExe_, L"", env, folder_.Path());
      ASSERT_TRUE(steam_.Started());
      ASSERT_EQ(log_.WaitForEntries(lookalikes_.size() + 1).size(), lookalikes_.size() + 1)
          << "the stand-in did not come up";
    } else if (setup.steam == SteamRuns::Watcher) {
      watcher_ = Launch(FakeExe(L"steam_watcher"), L"\"" + steamExe_ + L"\" 90", log_.Env(), folder_.Path(),
                        watcherJob_.Get());
      ASSERT_TRUE(watcher_.Started());
      ASSERT_GE(log_.WaitForEntries(1).size(), 1u) << "the watcher's stand-in did not come up";
    }
    steamStarts_ = log_.Entries().size();
    if (setup.deniedOnKey) {
      denial_ = std::make_unique<SteamKeyDenial>(setup.deniedOnKey);
      ASSERT_TRUE(denial_->Applied()) << "cannot deny access to Steam's key";
    }

    app_ = Launch(setup.qorvixExe.empty() ? QorvixExe() : setup.qorvixExe, setup.qorvixArguments, log_.Env(),
                  qorvixHome_.Path());
    ASSERT_TRUE(app_.Started()) << "cannot start " << WideToUtf8(QorvixExe());
    window_ = WaitForMainWindow(app_.Pid());
    ASSERT_NE(window_, nullptr) << "no main window";
    if (setup.dropSteamPathWhileOpen) DeleteSteamValue(L"SteamPath");

    registryBefore_ = SnapshotSteamKey();
    loginBytes_ = ReadFileBytes(folder_.LoginUsersPath());
    ASSERT_FALSE(loginBytes_.empty());
  }

  // Values Steam keeps beside the two that a switch writes, in a value of
  // every kind and a subkey: none of them may change.
  static void SeedOtherSteamValues() {
    SetSteamText(L"Language", L"schinese");
    SetSteamText(L"AutoLoginUser", L"old_login");
    SetSteamDword(L"RememberPassword", 0);
    SetSteamDword(L"Rate", 30000);
    const wchar_t expand[] = L"%ProgramFiles%\\Steam\\steamapps\\sourcemods";
    SetSteamRaw(L"SourceModInstallPath", REG_EXPAND_SZ, expand, sizeof expand);
    const BYTE blob[] = {0x00, 0x01, 0xFE, 0xFF};
    SetSteamRaw(L"Blob", REG_BINARY, blob, sizeof blob);
    const DWORD pid = 4242;
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam\\ActiveProcess", L"pid", REG_DWORD, &pid,
                    sizeof pid);
  }

  // The new button's prompt, checked to look as it must; null when it did not come.
  HWND OpenNamePrompt() {
    if (!ClickButton(window_, kNewButtonId)) return nullptr;
    HWND prompt = WaitForDialog(app_.Pid(), SystemText(&UiTexts::newAccountTitle));
    if (!prompt) return nullptr;
    const DialogContents contents = ReadDialog(prompt);
    EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(prompt, kInputBoxPromptId))), SystemTexts().newAccountPrompt);
    EXPECT_EQ(TextOf(GetDlgItem(prompt, kInputBoxEditId)), L"") << "the answer starts empty";
    ExpectPromptButtons(contents);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(prompt, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON)
        << "confirm is the default";
    EXPECT_EQ(GetWindow(prompt, GW_OWNER), nullptr) << "the prompt has no owner";
    EXPECT_TRUE(GetWindowLongPtrW(prompt, GWL_STYLE) & WS_SYSMENU) << "the prompt has a close box";
    EXPECT_TRUE(IsWindowEnabled(window_)) << "the main window stays usable";
    return prompt;
  }
  static void ExpectPromptButtons(const DialogContents& contents) {
    ASSERT_EQ(contents.buttons.size(), 2u);
    EXPECT_EQ(contents.buttons[0].id, IDOK);
    EXPECT_EQ(WideToUtf8(contents.buttons[0].text), SystemTexts().inputBoxOk);
    EXPECT_EQ(contents.buttons[1].id, IDCANCEL);
    EXPECT_EQ(WideToUtf8(contents.buttons[1].text), SystemTexts().inputBoxCancel);
  }

  void ExpectFilesAndOtherValuesKept(const RegistrySnapshot& after) {
    EXPECT_EQ(ReadFileBytes(folder_.LoginUsersPath()), loginBytes_) << "loginusers.vdf changed";
    EXPECT_EQ(DescribeChanges(WithoutSwitchValues(registryBefore_), WithoutSwitchValues(after)), "")
        << "values other than AutoLoginUser and RememberPassword changed";
  }

  // Nothing was done to Steam: the running stand-in still runs, no Steam was
  // started, the key is as it was, and Qorvix still shows its window.
  void ExpectNothingHappened() {
    EXPECT_TRUE(HoldsFor(kQuietMs, [&] { return steam_.Running() && app_.Running(); })) << "Steam or Qorvix ended";
    EXPECT_EQ(log_.Entries().size(), steamStarts_) << "a Steam was started";
    EXPECT_EQ(CountProcessesNamed(L"steam.exe"), 1);
    const RegistrySnapshot after = SnapshotSteamKey();
    EXPECT_EQ(DescribeChanges(registryBefore_, after), "");
    ExpectFilesAndOtherValuesKept(after);
    EXPECT_TRUE(IsWindowVisible(window_));
  }

  SteamFolder folder_;
  SteamFolder qorvixHome_;  // Qorvix's own current folder: any folder but Steam's
  StandInLog log_;
  std::wstring steamExe_;
  Process steam_, watcher_, app_;
  test_support::ProcessJob watcherJob_;  // the watcher and every copy it starts
  std::vector<Process> lookalikes_;
  std::unique_ptr<SteamKeyDenial> denial_;
  size_t steamStarts_ = 0;  // log entries before Qorvix ran
  HWND window_ = nullptr;
  RegistrySnapshot registryBefore_;
  std::string loginBytes_;
};

// ---- A switch that goes through: Steam ended and started again, Qorvix gone -----------

enum class Choose {
  Preselected,     // press start with the account that start-up selected
  ThirdThenStart,  // pick the third entry, then press start
  StartTwice,      // a double click on start: the second press lands in the first one's pause
  Typed,           // new button, type a name, confirm
  TypedWithEnter,  // new button, type a name, press Enter in the edit box
};

struct SwitchCase {
  const char* name;
  Scene setup;
  Choose choose = Choose::Preselected;
  const wchar_t* typed = L"";
  const wchar_t* expectedUser = kPreselected;
  const wchar_t* passedOn = L"";               // what follows `"<SteamExe>" ` on Steam's command line
  std::vector<std::wstring> steamArguments{};  // the same, as Steam splits it
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchLaunchTest : public SwitchingTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchLaunchTest, EndsSteamWritesTheAccountAndStartsSteamAgain) {
  const SwitchCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.setup));

  switch (c.choose) {
    case Choose::Preselected: ASSERT_TRUE(ClickButton(window_, kStartButtonId)); break;
    case Choose::StartTwice:
      ASSERT_TRUE(ClickButton(window_, kStartButtonId));
      ASSERT_TRUE(ClickButton(window_, kStartButtonId));
      break;
    case Choose::ThirdThenStart:
      ASSERT_TRUE(ChooseComboEntry(window_, kAccountSelectorId, kThirdEntry));
      ASSERT_TRUE(ClickButton(window_, kStartButtonId));
      break;
    case Choose::Typed:
    case Choose::TypedWithEnter: {
      HWND prompt = OpenNamePrompt();
      ASSERT_NE(prompt, nullptr) << "no name prompt";
      ASSERT_TRUE(TypeInto(prompt, kInputBoxEditId, c.typed));
      if (c.choose == Choose::Typed) {
        ASSERT_TRUE(PressDialogButton(prompt, IDOK));
      } else {
        HWND edit = GetDlgItem(prompt, kInputBoxEditId);
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
      }
      break;
    }
  }

  EXPECT_EQ(app_.WaitForExit(), 0) << "Qorvix should end with exit code 0 once Steam is started";
  if (c.setup.steam == SteamRuns::StandIn) {
    EXPECT_EQ(steam_.WaitForExit(5000), 0) << "the running Steam was not ended with exit code 0";
  }
  const auto entries = log_.WaitForEntries(steamStarts_ + 1);
  ASSERT_EQ(entries.size(), steamStarts_ + 1) << "Steam was not started exactly once";
  const StandInLog::Entry& started = entries.back();

  const std::wstring expectedLine = L"\"" + ForwardSlashes(steamExe_) + L"\" " + c.passedOn;
  EXPECT_EQ(WideToUtf8(started.commandLine), WideToUtf8(expectedLine));
  EXPECT_EQ(JoinForMessage(ArgumentsOf(started.commandLine)), JoinForMessage(c.steamArguments));
  const std::wstring expectedFolder = c.setup.dropSteamPathWhileOpen ? qorvixHome_.Path() : folder_.Path();
  EXPECT_TRUE(SamePath(started.directory, expectedFolder))
      << "started in " << WideToUtf8(started.directory) << ", expected " << WideToUtf8(expectedFolder);
  EXPECT_EQ(WideToUtf8(started.autoLoginUser), WideToUtf8(c.expectedUser))
      << "the values must be written before Steam starts";
  EXPECT_EQ(CountProcessesNamed(L"steam.exe"), 1);
  for (size_t i = 0; i < lookalikes_.size(); ++i) {
    EXPECT_TRUE(lookalikes_[i].Running()) << WideToUtf8(c.setup.lookalikes[i]) << " was ended";
  }

  const RegistrySnapshot after = SnapshotSteamKey();
  ExpectSwitchValues(after, c.expectedUser);
  ExpectFilesAndOtherValuesKept(after);
}

const SwitchCase kSwitchCases[] = {
    {.name = "PlainArgument",
     .setup = {.qorvixArguments = L"-silent"},
     .passedOn = L" -silent",
     .steamArguments = {L"-silent"}},
    {.name = "ArgumentWithBlanks",
     .setup = {.qorvixArguments = L"\"a b\""},
     .passedOn = L" \"a b\"",
     .steamArguments = {L"a b"}},
    {.name = "EmptyArgument", .setup = {.qorvixArguments = L"\"\""}, .passedOn = L" \"\"", .steamArguments = {L""}},
    {.name = "NoArguments", .setup = {}, .passedOn = L"", .steamArguments = {}},
    {.name = "SeveralArgumentsInOrder",
     .setup = {.qorvixArguments = L"-silent \"a b\" \"\" -tcp"},
     .passedOn = L" -silent \"a b\" \"\" -tcp",
     .steamArguments = {L"-silent", L"a b", L"", L"-tcp"}},
    {.name = "ArgumentWithQuotes",
     .setup = {.qorvixArguments = L"\"say \\\"hi\\\"\""},
     .passedOn = L" \"say \\\"hi\\\"\"",
     .steamArguments = {L"say \"hi\""}},
    {.name = "ChineseArgument",
     .setup = {.qorvixArguments = L"-login 张三"},
     .passedOn = L" -login 张三",
     .steamArguments = {L"-login", L"张三"}},
    {.name = "SteamNotRunning", .setup = {.steam = SteamRuns::No}},
    {.name = "CapitalisedStandIn", .setup = {.standInName = L"STEAM.EXE"}},
    {.name = "LookalikesLeftRunning",
     .setup = {.standInName = L"STEAM.EXE",
               .lookalikes = {L"ste\u00e2m.exe", L"s\u00feeam.exe", L"steam.exe.bak", L"xsteam.exe"}}},
    {.name = "PickedEntry", .setup = {}, .choose = Choose::ThirdThenStart, .expectedUser = kThirdAccount},
    {.name = "StartDoubleClicked",
     .setup = {.qorvixArguments = L"-silent"},
     .choose = Choose::StartTwice,
     .passedOn = L" -silent",
     .steamArguments = {L"-silent"}},
    {.name = "SteamPathGoneWhileOpen", .setup = {.dropSteamPathWhileOpen = true}},
    {.name = "NewTypedName",
     .setup = {.qorvixArguments = L"-silent"},
     .choose = Choose::Typed,
     .typed = L"new_player",
     .expectedUser = L"new_player",
     .passedOn = L" -silent",
     .steamArguments = {L"-silent"}},
    {.name = "NewChineseName",
     .setup = {},
     .choose = Choose::Typed,
     .typed = L"玩家一号",
     .expectedUser = L"玩家一号"},
    {.name = "NewBlanksOnly", .setup = {}, .choose = Choose::Typed, .typed = L"   ", .expectedUser = L"   "},
    {.name = "NewNameConfirmedWithEnter",
     .setup = {},
     .choose = Choose::TypedWithEnter,
     .typed = L"enter_player",
     .expectedUser = L"enter_player"},
};

INSTANTIATE_TEST_SUITE_P(Switches, SwitchLaunchTest, ::testing::ValuesIn(kSwitchCases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- An action that stops with a message: Qorvix stays open --------------------------

enum class Action { Start, NewTyped };
enum class SteamAfter {
  Untouched,   // the running stand-in still runs
  StillThere,  // the watcher keeps a steam.exe running
  Ended,       // ended and not started again
};

struct MessageCase {
  const char* name;
  Scene setup;
  Action action = Action::Start;
  // The box's title and text: which texts of the table.
  const char* UiTexts::*title;
  const char* UiTexts::*text = nullptr;
  // A text of the Windows edition's own table instead.
  const char* WindowsTexts::*windowsText = nullptr;
  SteamAfter steamAfter = SteamAfter::Untouched;
  const wchar_t* writtenUser = nullptr;  // null: the key is untouched
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class SwitchMessageTest : public SwitchingTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SwitchMessageTest, ShowsOneBoxAndLeavesQorvixOpen) {
  const MessageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.setup));
  const ComboContents selectorBefore = ReadCombo(window_, kAccountSelectorId);

  if (c.action == Action::Start) {
    ASSERT_TRUE(ClickButton(window_, kStartButtonId));
  } else {
    HWND prompt = OpenNamePrompt();
    ASSERT_NE(prompt, nullptr) << "no name prompt";
    ASSERT_TRUE(TypeInto(prompt, kInputBoxEditId, L"new_player"));
    ASSERT_TRUE(PressDialogButton(prompt, IDOK));
  }

  HWND box = WaitForDialog(app_.Pid(), SystemText(c.title));
  ASSERT_NE(box, nullptr) << "no box titled " << SystemTexts().*c.title;
  const DialogContents contents = ReadDialog(box);
  EXPECT_EQ(WideToUtf8(contents.text), c.windowsText ? SystemWindowsTexts().*c.windowsText : SystemTexts().*c.text);
  ASSERT_EQ(contents.buttons.size(), 1u);
  EXPECT_EQ(WideToUtf8(contents.buttons[0].text), SystemTexts().messageBoxOk);
  EXPECT_EQ(GetWindow(box, GW_OWNER), window_) << "the box belongs to the main window";
  ASSERT_TRUE(PressDialogButton(box, contents.buttons[0].id));
  EXPECT_TRUE(WaitUntilGone(box));

  EXPECT_TRUE(HoldsFor(kQuietMs, [&] { return app_.Running(); })) << "Qorvix ended";
  EXPECT_TRUE(IsWindowVisible(window_));
  const ComboContents selectorAfter = ReadCombo(window_, kAccountSelectorId);
  EXPECT_EQ(selectorAfter.selected, selectorBefore.selected);
  EXPECT_EQ(selectorAfter.items, selectorBefore.items);

  switch (c.steamAfter) {
    case SteamAfter::Untouched:
      EXPECT_TRUE(steam_.Running()) << "Steam was ended";
      EXPECT_EQ(log_.Entries().size(), steamStarts_) << "a Steam was started";
      break;
    case SteamAfter::StillThere:
      // One copy was ended; the watcher's other copy runs on.
      EXPECT_GE(CountProcessesNamed(L"steam.exe"), 1);
      break;
    case SteamAfter::Ended:
      EXPECT_EQ(steam_.WaitForExit(5000), 0) << "the running Steam was not ended";
      EXPECT_EQ(CountProcessesNamed(L"steam.exe"), 0);
      EXPECT_EQ(log_.Entries().size(), steamStarts_) << "a Steam was started";
      break;
  }

  const RegistrySnapshot after = SnapshotSteamKey();
  if (c.writtenUser) {
    ExpectSwitchValues(after, c.writtenUser);
  } else {
    EXPECT_EQ(DescribeChanges(registryBefore_, after), "");
  }
  ExpectFilesAndOtherValuesKept(after);
}

const MessageCase kMessageCases[] = {
    {.name = "NoSelection",
     .setup = {.loginUsers = kNoneMostRecent},
     .title = &UiTexts::noAccountTitle,
     .text = &UiTexts::noAccountText},
    {.name = "SteamWillNotGoAway",
     .setup = {.steam = SteamRuns::Watcher},
     .title = &UiTexts::stillRunningTitle,
     .text = &UiTexts::stillRunningText,
     .steamAfter = SteamAfter::StillThere},
    {.name = "NewAccountSteamWillNotGoAway",
     .setup = {.steam = SteamRuns::Watcher},
     .action = Action::NewTyped,
     .title = &UiTexts::stillRunningTitle,
     .text = &UiTexts::stillRunningText,
     .steamAfter = SteamAfter::StillThere},
    // Steam elevated, Qorvix not: Windows refuses to let Qorvix end it.
    {.name = "SteamCannotBeEnded",
     .setup = {.steam = SteamRuns::Protected},
     .title = &UiTexts::stillRunningTitle,
     .text = &UiTexts::stillRunningText},
    // Steam is ended first; then Windows refuses the write, and nothing of
    // Steam's key changes.
    {.name = "KeyWriteRefused",
     .setup = {.deniedOnKey = KEY_SET_VALUE},
     .title = &UiTexts::writeFailedTitle,
     .windowsText = &WindowsTexts::writeFailedText,
     .steamAfter = SteamAfter::Ended},
    {.name = "NewAccountKeyWriteRefused",
     .setup = {.deniedOnKey = KEY_SET_VALUE},
     .action = Action::NewTyped,
     .title = &UiTexts::writeFailedTitle,
     .windowsText = &WindowsTexts::writeFailedText,
     .steamAfter = SteamAfter::Ended},
    {.name = "SteamExeMissing",
     .setup = {.steamExeRegistered = false, .qorvixArguments = L"-silent"},
     .title = &UiTexts::startFailedTitle,
     .text = &UiTexts::startFailedText,
     .steamAfter = SteamAfter::Ended,
     .writtenUser = kPreselected},
    {.name = "NewAccountSteamExeMissing",
     .setup = {.steamExeRegistered = false},
     .action = Action::NewTyped,
     .title = &UiTexts::startFailedTitle,
     .text = &UiTexts::startFailedText,
     .steamAfter = SteamAfter::Ended,
     .writtenUser = L"new_player"},
};

INSTANTIATE_TEST_SUITE_P(Messages, SwitchMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The name prompt answered with nothing: nothing happens ---------------------------

struct DismissCase {
  const char* name;
  void (*dismiss)(HWND prompt);
};
void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

class NamePromptDismissTest : public SwitchingTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(NamePromptDismissTest, LeavesSteamAndTheKeyAlone) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  HWND prompt = OpenNamePrompt();
  ASSERT_NE(prompt, nullptr) << "no name prompt";
  GetParam().dismiss(prompt);
  EXPECT_TRUE(WaitUntilGone(prompt));
  ExpectNothingHappened();
  EXPECT_TRUE(VisibleWindowsOf(app_.Pid()) == std::vector<HWND>{window_}) << "a box came up";
}

const DismissCase kDismissCases[] = {
    {"Cancel", [](HWND prompt) { ASSERT_TRUE(PressDialogButton(prompt, IDCANCEL)); }},
    // What a click on the caption's close box sends.
    {"CloseBox", [](HWND prompt) { ASSERT_TRUE(PostMessageW(prompt, WM_SYSCOMMAND, SC_CLOSE, 0)); }},
    {"EmptyAnswer", [](HWND prompt) { ASSERT_TRUE(PressDialogButton(prompt, IDOK)); }},
};

INSTANTIATE_TEST_SUITE_P(Dismissed, NamePromptDismissTest, ::testing::ValuesIn(kDismissCases),
                         [](const ::testing::TestParamInfo<DismissCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The window closed: Qorvix ends, nothing written, no Steam started -----------------

enum class Closing {
  CloseBoxInStartPause,    // start pressed, then the close box within the pause
  CloseBoxInNewPause,      // a typed name confirmed, then the close box
  CloseBoxWithPromptOpen,  // the main window's close box while the name prompt waits
  CloseSent,               // WM_CLOSE sent from another process
  SysCloseSent,            // WM_SYSCOMMAND SC_CLOSE sent from another process
};

struct CloseCase {
  const char* name;
  Closing closing;
  DWORD exitWithinMs;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class WindowClosedTest : public SwitchingTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WindowClosedTest, EndsQuietlyWithoutWritingOrStartingSteam) {
  const CloseCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start({}));
  const bool inPause = c.closing == Closing::CloseBoxInStartPause || c.closing == Closing::CloseBoxInNewPause;

  DWORD_PTR result = 0;
  const ClickPoint closePoint = ClickPointOf(window_, CloseButtonPoint(window_));
  ASSERT_NE(closePoint.hit, HTNOWHERE) << "the window did not answer the hit test";
  switch (c.closing) {
    case Closing::CloseBoxInStartPause:
      // Both posted, one right after the other: the close box's click waits
      // in the queue behind the start click, so the pause that follows the
      // kill is what dispatches it, however slow the machine. Its point was
      // hit-tested beforehand: asking the window now would wait for it.
      ASSERT_TRUE(ClickButton(window_, kStartButtonId));
      ASSERT_TRUE(PostClickAt(window_, closePoint));
      break;
    case Closing::CloseBoxInNewPause: {
      HWND prompt = OpenNamePrompt();
      ASSERT_NE(prompt, nullptr) << "no name prompt";
      ASSERT_TRUE(TypeInto(prompt, kInputBoxEditId, L"new_player"));
      ASSERT_TRUE(PressDialogButton(prompt, IDOK));
      ASSERT_TRUE(PostClickAt(window_, closePoint));
      break;
    }
    case Closing::CloseBoxWithPromptOpen: {
      HWND prompt = OpenNamePrompt();
      ASSERT_NE(prompt, nullptr) << "no name prompt";
      ASSERT_TRUE(TypeInto(prompt, kInputBoxEditId, L"new_player"));
      ASSERT_TRUE(ClickCloseButton(window_));
      EXPECT_TRUE(WaitUntilGone(prompt)) << "the prompt outlived the program's window";
      break;
    }
    case Closing::CloseSent:
      SendMessageTimeoutW(window_, WM_CLOSE, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result);
      break;
    case Closing::SysCloseSent:
      SendMessageTimeoutW(window_, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result);
      break;
  }

  EXPECT_EQ(app_.WaitForExit(c.exitWithinMs), 0) << "Qorvix should be gone with exit code 0";
  if (inPause) {
    EXPECT_EQ(steam_.WaitForExit(5000), 0) << "the running Steam was not ended before the pause";
  } else {
    EXPECT_TRUE(steam_.Running()) << "Steam was ended";
  }
  // Long enough for a Steam start that should not happen to show itself.
  Sleep(kQuietMs);
  EXPECT_EQ(log_.Entries().size(), steamStarts_) << "a Steam was started";
  EXPECT_EQ(CountProcessesNamed(L"steam.exe"), inPause ? 0 : 1);
  const RegistrySnapshot after = SnapshotSteamKey();
  EXPECT_EQ(DescribeChanges(registryBefore_, after), "") << "the key was written";
  ExpectFilesAndOtherValuesKept(after);
}

const CloseCase kCloseCases[] = {
    {"CloseBoxDuringTheStartPause", Closing::CloseBoxInStartPause, kDefaultTimeoutMs},
    {"CloseBoxDuringTheNewAccountPause", Closing::CloseBoxInNewPause, kDefaultTimeoutMs},
    {"CloseBoxWhileTheNamePromptWaits", Closing::CloseBoxWithPromptOpen, kDefaultTimeoutMs},
    // Prompt, yet with room for a loaded machine.
    {"CloseSentFromAnotherProcess", Closing::CloseSent, 5000},
    {"SysCloseSentFromAnotherProcess", Closing::SysCloseSent, 5000},
};

INSTANTIATE_TEST_SUITE_P(Closed, WindowClosedTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- No files of its own ---------------------------------------------------------------

// Every file below `root` by its path, with its size and last write time;
// folders that lead out of `root` (a junction, or under Wine a link to the
// Unix home) and the folders in `skip` are not entered.
using FileList = std::map<std::wstring, std::pair<ULONGLONG, ULONGLONG>>;

std::wstring FinalPath(const std::wstring& folder) {
  const UniqueFile handle(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return {};
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = GetFinalPathNameByHandleW(handle.Get(), path, MAX_PATH * 4, 0);
  return length > 0 && length < MAX_PATH * 4 ? std::wstring(path, length) : std::wstring();
}

bool Inside(const std::wstring& path, const std::wstring& folder) {
  return path.size() > folder.size() && SameText(std::wstring_view(path).substr(0, folder.size()), folder) &&
         path[folder.size()] == L'\\';
}

void ListFiles(const std::wstring& folder, const std::wstring& rootFinal, const std::vector<std::wstring>& skip,
               FileList& files) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      const bool skipped = std::any_of(skip.begin(), skip.end(),
                                       [&](const std::wstring& s) { return SamePath(path, s) || Inside(path, s); });
      if (skipped || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
      const std::wstring final = FinalPath(path);
      if (final.empty() || !(SameText(final, rootFinal) || Inside(final, rootFinal))) continue;
      ListFiles(path, rootFinal, skip, files);
    } else {
      const ULARGE_INTEGER written{{found.ftLastWriteTime.dwLowDateTime, found.ftLastWriteTime.dwHighDateTime}};
      files[path] = {(static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow, written.QuadPart};
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

FileList FilesBelow(const std::wstring& root, const std::vector<std::wstring>& skip) {
  FileList files;
  ListFiles(root, FinalPath(root), skip, files);
  return files;
}

// "new <path>" / "changed <path>" for each file of `after` not in `before` as it was.
std::string NewOrChanged(const FileList& before, const FileList& after) {
  std::string changes;
  for (const auto& [path, stamp] : after) {
    const auto old = before.find(path);
    if (old == before.end()) {
      changes += "new " + WideToUtf8(path) + "\n";
    } else if (old->second != stamp) {
      changes += "changed " + WideToUtf8(path) + "\n";
    }
  }
  return changes;
}

std::wstring EnvironmentValue(const wchar_t* name) {
  wchar_t value[MAX_PATH * 4] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 4);
  return length > 0 && length < MAX_PATH * 4 ? std::wstring(value, length) : std::wstring();
}

// A whole switch from a folder of Qorvix's own, named as a user's download
// folder may be (beyond ASCII, with a blank): afterwards there is nothing new
// or changed in the user's profile, the roaming and local application data and
// the program's folder, but for Steam's own folder and the stand-in's log (the
// test's, in the temporary folder).
TEST_F(SwitchingTest, LeavesNoFilesOfItsOwnAfterASwitch) {
  SteamFolder programFolder;
  const std::wstring folder = programFolder.Path() + L"\\下载 Jürgen";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring exe = folder + L"\\qorvix.exe";
  ASSERT_TRUE(CopyFileW(QorvixExe().c_str(), exe.c_str(), FALSE));
  ASSERT_NO_FATAL_FAILURE(Start({.qorvixExe = exe}));

  const std::vector<std::wstring> roots = {EnvironmentValue(L"USERPROFILE"), EnvironmentValue(L"APPDATA"),
                                           EnvironmentValue(L"LOCALAPPDATA"), programFolder.Path()};
  for (const std::wstring& root : roots) ASSERT_FALSE(root.empty());
  const std::vector<std::wstring> tests = {folder_.Path(), qorvixHome_.Path()};
  std::vector<FileList> before;
  for (const std::wstring& root : roots) before.push_back(FilesBelow(root, tests));

  ASSERT_TRUE(ClickButton(window_, kStartButtonId));
  ASSERT_EQ(app_.WaitForExit(), 0);
  ASSERT_EQ(log_.WaitForEntries(steamStarts_ + 1).size(), steamStarts_ + 1) << "Steam was not started";

  for (size_t i = 0; i < roots.size(); ++i) {
    FileList after = FilesBelow(roots[i], tests);
    after.erase(log_.Path());  // the stand-in's, written when Steam started
    before[i].erase(log_.Path());
    EXPECT_EQ(NewOrChanged(before[i], after), "") << "below " << WideToUtf8(roots[i]);
  }
}

// ---- The selector while Steam is awaited -----------------------------------------------

// From the press of start until the program ends, the selector takes no
// pick: it is disabled for the wait (at least the half second after Steam's
// end), and the account written is the one selected when start was pressed.
TEST_F(SwitchingTest, TheSelectorIsDisabledWhileSteamIsAwaited) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  HWND selector = GetDlgItem(window_, kAccountSelectorId);
  ASSERT_NE(selector, nullptr);
  ASSERT_TRUE(IsWindowEnabled(selector));

  ASSERT_TRUE(ClickButton(window_, kStartButtonId));
  // Read from outside: no message is sent to the busy window.
  EXPECT_TRUE(PollUntil(kDefaultTimeoutMs, [&] { return IsWindow(selector) && !IsWindowEnabled(selector); }))
      << "the selector was never seen disabled";

  EXPECT_EQ(app_.WaitForExit(), 0);
  const auto entries = log_.WaitForEntries(steamStarts_ + 1);
  ASSERT_EQ(entries.size(), steamStarts_ + 1) << "Steam was not started";
  EXPECT_EQ(WideToUtf8(entries.back().autoLoginUser), WideToUtf8(kPreselected));
}

// ---- The about button ----------------------------------------------------------------

// Under Wine only: its browser recorder writes down each address; on Windows
// the real browser would open and nothing would be written.
TEST_F(SwitchingTest, AboutOpensTheMakerPageEachPressAndKeepsTheWindow) {
  if (!UnderWine()) GTEST_SKIP() << "needs Wine's browser recorder";
  ASSERT_NO_FATAL_FAILURE(Start({}));
  const std::wstring nicknameAtStart = TextOf(GetDlgItem(window_, kNicknameLabelId));
  ASSERT_TRUE(ChooseComboEntry(window_, kAccountSelectorId, kThirdEntry));  // a state of the user's own
  // The pick is posted: the labels are read once the window has shown it.
  ASSERT_TRUE(PollUntil(kDefaultTimeoutMs, [&] {
    return TextOf(GetDlgItem(window_, kNicknameLabelId)) != nicknameAtStart;
  })) << "the third entry's nickname never showed";
  const ComboContents selectorBefore = ReadCombo(window_, kAccountSelectorId);
  ASSERT_EQ(selectorBefore.selected, kThirdEntry);
  const std::wstring nicknameBefore = TextOf(GetDlgItem(window_, kNicknameLabelId));
  const std::wstring lastLoginBefore = TextOf(GetDlgItem(window_, kLastLoginLabelId));
  const size_t logged = ReadFileBytes(BrowserLogPath()).size();

  ASSERT_TRUE(ClickButton(window_, kAboutButtonId));
  ASSERT_TRUE(ClickButton(window_, kAboutButtonId));

  const std::string page = QORVIX_MAKER_PAGE_FOR_TESTS;
  const std::string expected = page + "\n" + page + "\n";
  std::string recorded;
  PollUntil(kDefaultTimeoutMs, [&] {
    const std::string all = ReadFileBytes(BrowserLogPath());
    recorded = all.substr(std::min(logged, all.size()));
    return recorded.size() >= expected.size();
  });
  EXPECT_EQ(recorded, expected) << "each press hands the browser exactly the maker's address";

  ExpectNothingHappened();
  EXPECT_TRUE(VisibleWindowsOf(app_.Pid()) == std::vector<HWND>{window_}) << "a box came up";
  const ComboContents selectorAfter = ReadCombo(window_, kAccountSelectorId);
  EXPECT_EQ(selectorAfter.selected, selectorBefore.selected);
  EXPECT_EQ(selectorAfter.items, selectorBefore.items);
  EXPECT_EQ(TextOf(GetDlgItem(window_, kNicknameLabelId)), nicknameBefore);
  EXPECT_EQ(TextOf(GetDlgItem(window_, kLastLoginLabelId)), lastLoginBefore);
}

}  // namespace
