// The check before a switch, as a user meets it: the real qorvix.exe against
// a Steam folder and a local application data folder that hold Steam's files
// as Steam leaves them, a stand-in Steam running, and the start button
// pressed. Where Steam's files say the switch would stop short of the account,
// one box names every reason before anything is ended: cancelling it leaves
// Steam running and its key as it was, going on switches as ever. Where they
// give no reason (or no verdict), the switch runs with no box. Every Steam
// file keeps its bytes and its modification time. Run in Simplified Chinese
// and in English (the instantiation's name selects the display language).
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

// Three remembered accounts, zhang_san the most recent and preselected; with
// `offline`, zhang_san is set to start offline and keeps Steam's warning.
std::string LoginUsers(bool offline) {
  std::string text = "\"users\"\n{\n";
  const char* const names[] = {"player_one", "zhang_san", "player_three"};
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i == 1;
    text += "\t\"7656119800000000" + std::to_string(i + 1) + "\"\n\t{\n";
    text += std::string("\t\t\"AccountName\"\t\t\"") + names[i] + "\"\n";
    text += "\t\t\"PersonaName\"\t\t\"P" + std::to_string(i + 1) + "\"\n";
    text += "\t\t\"RememberPassword\"\t\t\"1\"\n";
    text += std::string("\t\t\"WantsOfflineMode\"\t\t\"") + (chosen && offline ? "1" : "0") + "\"\n";
    text += "\t\t\"SkipOfflineModeWarning\"\t\t\"0\"\n";
    text += std::string("\t\t\"MostRecent\"\t\t\"") + (chosen ? "1" : "0") + "\"\n";
    text += "\t\t\"Timestamp\"\t\t\"170000000" + std::to_string(i) + "\"\n\t}\n";
  }
  return text + "}\n";
}

// local.vdf with a saved sign-in for zhang_san (CRC-32 a792bb89) or only for
// the two others (074dc7d2 padded, f9b7a3b3), tokens as Steam writes them.
std::string LocalVdf(bool zhangSanSaved) {
  std::string keys =
      "\t\t\t\t\t\"074dc7d21\"\t\t\"01000000d08c9ddf0115d1118c7a00c04fc297eb\"\n"
      "\t\t\t\t\t\"f9b7a3b31\"\t\t\"01000000d08c9ddf0115d1118c7a00c04fc297ec\"\n";
  if (zhangSanSaved) keys += "\t\t\t\t\t\"a792bb891\"\t\t\"01000000d08c9ddf0115d1118c7a00c04fc297ed\"\n";
  return "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
         "\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n" +
         keys + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

std::string ConfigVdf(bool pickerOn) {
  return std::string(
             "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
             "\t\t\t\t\"AutoUpdateWindowEnabled\"\t\t\"0\"\n\t\t\t}\n\t\t}\n\t}\n"
             "\t\"WebStorage\"\n\t{\n\t\t\"Auth\"\n\t\t{\n\t\t\t\"AlwaysShowUserChooser\"\t\t\"") +
         (pickerOn ? "1" : "0") + "\"\n\t\t}\n\t}\n}\n";
}

enum class Local { SignInSaved, OthersOnly, Missing };
enum class Answer {
  None,      // no box is expected
  GoOn,      // the left button
  Cancel,    // the right button
  Escape,    // the Escape key
  CloseBox,  // the box's close button
};

struct Scenario {
  const char* name;
  Local local = Local::SignInSaved;
  bool pickerOn = false;
  bool offline = false;
  Answer answer = Answer::None;
  // The reasons the box names, in its order.
  bool password = false, picker = false, offlineReason = false;
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {.name = "SignInSavedNoBox"},
    {.name = "LocalVdfMissingNoBox", .local = Local::Missing},
    {.name = "NoSignInCancel", .local = Local::OthersOnly, .answer = Answer::Cancel, .password = true},
    {.name = "NoSignInEscape", .local = Local::OthersOnly, .answer = Answer::Escape, .password = true},
    {.name = "NoSignInCloseBox", .local = Local::OthersOnly, .answer = Answer::CloseBox, .password = true},
    {.name = "NoSignInGoOn", .local = Local::OthersOnly, .answer = Answer::GoOn, .password = true},
    {.name = "PickerCancel", .pickerOn = true, .answer = Answer::Cancel, .picker = true},
    {.name = "OfflineCancel", .offline = true, .answer = Answer::Cancel, .offlineReason = true},
    {.name = "EveryReasonGoOn",
     .local = Local::OthersOnly,
     .pickerOn = true,
     .offline = true,
     .answer = Answer::GoOn,
     .password = true,
     .picker = true,
     .offlineReason = true},
};

// A Steam file's bytes and last write time.
struct FileState {
  std::string bytes;
  FILETIME written{};
  bool exists = false;
  bool operator==(const FileState& o) const {
    return bytes == o.bytes && exists == o.exists && CompareFileTime(&written, &o.written) == 0;
  }
};
FileState StateOf(const std::wstring& path) {
  FileState state;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  state.exists = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) != FALSE;
  state.written = data.ftLastWriteTime;
  state.bytes = ReadFileBytes(path);
  return state;
}

class SwitchCheckTest : public RunningSteamTest<Scenario> {
 protected:
  std::vector<std::wstring> SteamFiles() const {
    return {localVdf_, folder_.Path() + L"\\config\\config.vdf", folder_.LoginUsersPath()};
  }
  std::vector<FileState> SnapshotFiles() const {
    std::vector<FileState> states;
    for (const std::wstring& path : SteamFiles()) states.push_back(StateOf(path));
    return states;
  }
};

TEST_P(SwitchCheckTest, BoxBeforeAnythingIsEndedOnlyWhenSteamWouldStop) {
  const Scenario& s = GetParam();
  const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  ASSERT_EQ(SystemLanguage(),
            suite.rfind("DisplayLanguageZhCN", 0) == 0 ? Language::SimplifiedChinese : Language::English)
      << "Wine does not run in the display language this suite asked for";
  const UiTexts& texts = SystemTexts();

  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  ASSERT_TRUE(folder_.WriteLoginUsers(LoginUsers(s.offline)));
  ASSERT_TRUE(WriteFileBytes(folder_.Path() + L"\\config\\config.vdf", ConfigVdf(s.pickerOn)));
  if (s.local != Local::Missing) {
    ASSERT_TRUE(WriteFileBytes(localVdf_, LocalVdf(s.local == Local::SignInSaved)));
  }
  const std::wstring steamExe = folder_.InstallStandIn();
  folder_.Register(steamExe);
  SetSteamText(L"AutoLoginUser", L"old_login");
  steam_ = Launch(steamExe, L"", log_.Env(), folder_.Path());
  ASSERT_TRUE(steam_.Started());
  ASSERT_EQ(log_.WaitForEntries(1).size(), 1u) << "the stand-in did not come up";
  // Modification times a rewrite could not hide within the clock's step.
  Sleep(50);
  const std::vector<FileState> filesBefore = SnapshotFiles();

  app_ = Launch(QorvixExe(), L"", log_.Env(), qorvixHome_.Path());
  ASSERT_TRUE(app_.Started());
  HWND window = WaitForMainWindow(app_.Pid());
  ASSERT_NE(window, nullptr) << "no main window";
  const RegistrySnapshot registryBefore = SnapshotSteamKey();
  ASSERT_TRUE(ClickButton(window, kStartButtonId));

  bool switches = s.answer == Answer::None || s.answer == Answer::GoOn;
  if (s.answer != Answer::None) {
    HWND box = WaitForDialog(app_.Pid(), Utf8ToWide(texts.switchCheckTitle));
    ASSERT_NE(box, nullptr) << "no box titled " << texts.switchCheckTitle;
    // Nothing is ended while the box waits.
    EXPECT_TRUE(steam_.Running()) << "Steam was ended before the answer";
    EXPECT_EQ(DescribeChanges(registryBefore, SnapshotSteamKey()), "") << "the key was written before the answer";

    std::string expected;
    for (auto [reason, paragraph] :
         {std::pair{s.password, texts.needsPasswordText}, std::pair{s.picker, texts.showsPickerText},
          std::pair{s.offlineReason, texts.asksOfflineText}}) {
      if (!reason) continue;
      if (!expected.empty()) expected += "\n\n";
      expected += paragraph;
    }
    const DialogContents contents = ReadDialog(box);
    EXPECT_EQ(WideToUtf8(contents.text), expected);
    ASSERT_EQ(contents.buttons.size(), 2u);
    EXPECT_EQ(contents.buttons[0].id, IDOK);
    EXPECT_EQ(WideToUtf8(contents.buttons[0].text), texts.switchCheckGoOn);
    EXPECT_EQ(contents.buttons[1].id, IDCANCEL);
    EXPECT_EQ(WideToUtf8(contents.buttons[1].text), texts.switchCheckCancel);
    EXPECT_EQ(GetWindow(box, GW_OWNER), window) << "the box belongs to the main window";

    switch (s.answer) {
      case Answer::GoOn: ASSERT_TRUE(PressDialogButton(box, IDOK)); break;
      case Answer::Cancel: ASSERT_TRUE(PressDialogButton(box, IDCANCEL)); break;
      case Answer::Escape: PostMessageW(GetDlgItem(box, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 1); break;
      case Answer::CloseBox: PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case Answer::None: break;
    }
    EXPECT_TRUE(WaitUntilGone(box));
  }

  if (switches) {
    EXPECT_EQ(app_.WaitForExit(), 0) << "Qorvix should end once Steam is started";
    EXPECT_EQ(steam_.WaitForExit(5000), 0) << "the running Steam was not ended";
    const auto entries = log_.WaitForEntries(2);
    ASSERT_EQ(entries.size(), 2u) << "Steam was not started again exactly once";
    EXPECT_EQ(WideToUtf8(entries[1].autoLoginUser), "zhang_san");
  } else {
    // Long enough for a kill and a start 500 ms later to show themselves.
    Sleep(1200);
    EXPECT_TRUE(app_.Running()) << "Qorvix ended";
    EXPECT_TRUE(steam_.Running()) << "Steam was ended";
    EXPECT_EQ(log_.Entries().size(), 1u) << "a Steam was started";
    EXPECT_EQ(DescribeChanges(registryBefore, SnapshotSteamKey()), "") << "the key was written";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowEnabled(window)) << "the window is usable again";
    EXPECT_TRUE(VisibleWindowsOf(app_.Pid()) == std::vector<HWND>{window}) << "another box came up";
  }

  const std::vector<FileState> filesAfter = SnapshotFiles();
  const std::vector<std::wstring> paths = SteamFiles();
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_TRUE(filesAfter[i] == filesBefore[i]) << WideToUtf8(paths[i]) << " changed";
}

// Simplified Chinese and English: the instantiation's name selects the
// display language (tests/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(DisplayLanguageZhCN, SwitchCheckTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(DisplayLanguageEnUS, SwitchCheckTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
