// The switch of the start and new buttons, step by step, over recorded services.
#include "switching/switch_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/text_conversion.h"

namespace {

// The expected texts are written out here, not taken from the program's table,
// so a wrong byte in its constants shows.

// Steam's path, folder and command line are UTF-16; the fake world keeps and
// records them in UTF-8.
std::u16string Utf16(const std::string& utf8) { return test_support::Utf8ToUtf16(utf8); }
std::string Utf8(std::u16string_view text) { return test_support::Utf16ToUtf8(text); }

const std::string kExe = "c:/program files (x86)/steam/steam.exe";
const std::string kPath = "c:/program files (x86)/steam";

// What the fake world answers, and the calls it has seen.
struct World {
  int selection = 2;
  std::vector<std::string> items = {"player_one", "player_two"};
  std::string typed;
  bool windowClosedInPause = false;  // a close dispatched during the pause
  bool windowOpen = true;
  int steamFound = -1;  // what the look after the pause answers
  bool textWriteWorks = true;
  bool numberWriteWorks = true;
  std::string steamExe = kExe;  // UTF-8 here, UTF-16 to the sequence
  std::string steamPath = kPath;
  std::string arguments;
  int startResult = 4242;
  bool gameMode = false;     // Steam's Game Mode on Linux
  SteamFilesForCheck files;  // none: no verdict, no question
  bool goOn = false;         // the answer to the question

  std::vector<std::string> calls;
  std::string autoLoginUser = "old_name";  // as the registry holds it
};
// The services over a fake world: each answers from `world` and records its call.
class FakeServices : public SwitchServices {
 public:
  World world;

  void killProcessByName(std::string_view name) override { Record("kill " + std::string(name)); }
  int findProcessId(std::string_view name) override {
    Record("find " + std::string(name));
    return world.steamFound;
  }
  void pause(unsigned ms) override {
    Record("pause " + std::to_string(ms));
    if (world.windowClosedInPause) world.windowOpen = false;
  }
  bool writeText(std::string_view path, std::string_view text) override {
    Record("write " + std::string(path) + "=" + std::string(text));
    if (world.textWriteWorks) world.autoLoginUser = std::string(text);
    return world.textWriteWorks;
  }
  bool writeNumber(std::string_view path, std::uint32_t n) override {
    Record("write " + std::string(path) + "=#" + std::to_string(n));
    return world.numberWriteWorks;
  }
  std::u16string readText(std::string_view path) override {
    Record("read " + std::string(path));
    if (path == "Software\\Valve\\Steam\\SteamExe") return Utf16(world.steamExe);
    if (path == "Software\\Valve\\Steam\\SteamPath") return Utf16(world.steamPath);
    return std::u16string();
  }
  int startProcess(std::u16string_view program, std::u16string_view dir, std::u16string_view cmd) override {
    Record("start [" + Utf8(program) + "] [" + Utf8(dir) + "] [" + Utf8(cmd) + "]");
    return world.startResult;
  }
  bool mainWindowExists() override { return world.windowOpen; }
  int currentSelection() override {
    Record("cursel");
    return world.selection;
  }
  std::string itemText(int n) override {
    Record("item " + std::to_string(n));
    return n >= 1 && n <= static_cast<int>(world.items.size()) ? world.items[n - 1] : std::string();
  }
  std::string inputBox(std::string_view prompt, std::string_view title, std::string_view initial) override {
    Record("ask " + std::string(prompt) + "|" + std::string(title) + "|" + std::string(initial));
    return world.typed;
  }
  std::u16string_view passThroughArguments() override {
    arguments_ = Utf16(world.arguments);
    return arguments_;
  }
  void showMessage(std::string_view title, std::string_view text) override {
    Record("message " + std::string(title) + "|" + std::string(text));
  }
  SteamFilesForCheck readFilesForCheck() override {
    Record("check");
    return world.files;
  }
  bool askToGoOn(std::string_view title, std::string_view text) override {
    Record("question " + std::string(title) + "|" + std::string(text));
    return world.goOn;
  }
  void endProgram() override { Record("end"); }
  bool inGameMode() override { return world.gameMode; }
  void showGameModeRefusal() override { Record("game mode refusal"); }

 private:
  void Record(std::string call) { world.calls.push_back(std::move(call)); }

  std::u16string arguments_;
};

// A click dispatched in the pause selects entry `selectionAfterPause`; the
// pause itself is not recorded.
class SelectionChangedInPause final : public FakeServices {
 public:
  explicit SelectionChangedInPause(int selectionAfterPause) : selectionAfterPause_(selectionAfterPause) {}
  void pause(unsigned) override { world.selection = selectionAfterPause_; }

 private:
  int selectionAfterPause_;
};

const std::string kCheck = "check";
const std::string kKill = "kill steam.exe";
const std::string kPause = "pause 500";
const std::string kFind = "find steam.exe";
const std::string kReadExe = "read Software\\Valve\\Steam\\SteamExe";
const std::string kReadPath = "read Software\\Valve\\Steam\\SteamPath";
std::string WriteName(const std::string& name) { return "write Software\\Valve\\Steam\\AutoLoginUser=" + name; }
const std::string kWriteOne = "write Software\\Valve\\Steam\\RememberPassword=#1";
std::string Start(const std::string& program, const std::string& dir, const std::string& cmd) {
  return "start [" + program + "] [" + dir + "] [" + cmd + "]";
}
std::string Message(const char* title, const char* text) { return "message " + std::string(title) + "|" + text; }
std::string Ask() {
  return "ask 请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序|输入Steam帐号|";
}

const std::string kGameModeRefusal = "game mode refusal";
// Steam's files for the check before a switch: local.vdf with a saved sign-in
// for player_one only or for player_two too, config.vdf with the account
// picker on, loginusers.vdf with player_two set to start offline.
std::string LocalVdf(const char* keys) {
  return std::string("\"MachineUserConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"ConnectCache\" { ") +
         keys + " } } } } }";
}
const std::string kPlayerOneSignedIn = LocalVdf("\"74dc7d21\" \"token\"");
const std::string kBothSignedIn = LocalVdf("\"74dc7d21\" \"token\" \"6cebcb451\" \"token\"");
const std::string kPickerOn =
    "\"InstallConfigStore\" { \"WebStorage\" { \"Auth\" { \"AlwaysShowUserChooser\" \"1\" } } }";
const std::string kPlayerTwoOffline =
    "\"users\"\n{\n\t\"76561198000000002\"\n\t{\n\t\t\"AccountName\"\t\t\"player_two\"\n"
    "\t\t\"WantsOfflineMode\"\t\t\"1\"\n\t\t\"SkipOfflineModeWarning\"\t\t\"0\"\n\t}\n}\n";

const std::string kQuestionTitle = "Steam可能不会自动登录";
const std::string kNeedsPassword = "Steam没有保存此账户的登录信息，会要求输入密码。登录时请勾选“记住我”。";
const std::string kShowsPicker = "Steam设为每次启动时询问使用哪个账户，会停在账户列表。请在列表中点选此账户。";
const std::string kAsksOffline =
    "此账户设为离线模式，Steam会先询问是否以离线模式启动。要取消此设置，请在Steam菜单中选择“上线”。";
std::string Question(const std::string& text) { return "question " + kQuestionTitle + "|" + text; }

enum class Button { Start, New };

struct Scenario {
  const char* name;
  Button button;
  void (*arrange)(World&);
  std::vector<std::string> (*expected)();
  std::string autoLoginUserAfter;
};

// One scenario per block, its expected calls packed as they read.
// clang-format off
const Scenario kScenarios[] = {
    {"NoSelectionLeavesSteamAlone", Button::Start, [](World& w) { w.selection = 0; },
     [] {
       return std::vector<std::string>{"cursel", Message("无任何账户", "无任何账户时请点击新建并正常登录一次!")};
     },
     "old_name"},
    {"SelectedAccountIsWrittenAndSteamStarted", Button::Start, [](World&) {},
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"),
                                       kWriteOne, kReadExe, kReadPath,
                                       Start(kExe, kPath, "\"" + kExe + "\" "), "end"};
     },
     "player_two"},
    {"ArgumentsFollowTwoBlanksAfterTheQuote", Button::Start, [](World& w) { w.arguments = " -silent \"a b\""; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"),
                                       kWriteOne, kReadExe, kReadPath,
                                       Start(kExe, kPath, "\"" + kExe + "\"  -silent \"a b\""), "end"};
     },
     "player_two"},
    // Hangul, kana and an emoji have no GBK form: they reach the start as they
    // came from the registry and the command line.
    {"PathAndArgumentsOutsideGbkPassUnchanged", Button::Start,
     [](World& w) {
       w.steamExe = "C:/게임/ゲーム/steam.exe";
       w.steamPath = "C:/게임/ゲーム";
       w.arguments = " 한국어 \"😀 x\"";
     },
     [] {
       return std::vector<std::string>{
           "cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"), kWriteOne, kReadExe,
           kReadPath, Start("C:/게임/ゲーム/steam.exe", "C:/게임/ゲーム", "\"C:/게임/ゲーム/steam.exe\"  한국어 \"😀 x\""),
           "end"};
     },
     "player_two"},
    {"SteamThatStaysStopsBeforeTheRegistry", Button::Start, [](World& w) { w.steamFound = 77; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, Message("Steam仍在运行", "请先退出Steam!")};
     },
     "old_name"},
    // -2: the process snapshot could not be taken.
    {"SteamThatCannotBeSeenCountsAsRunning", Button::Start, [](World& w) { w.steamFound = -2; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, Message("Steam仍在运行", "请先退出Steam!")};
     },
     "old_name"},
    // Game Mode: a message before anything else, for either button; Steam is
    // not touched and no name is asked for.
    {"GameModeRefusesStart", Button::Start, [](World& w) { w.gameMode = true; },
     [] { return std::vector<std::string>{kGameModeRefusal}; }, "old_name"},
    {"GameModeRefusesNew", Button::New, [](World& w) { w.gameMode = true; w.typed = "new_one"; },
     [] { return std::vector<std::string>{kGameModeRefusal}; }, "old_name"},
    // The window's close box clicked during the pause: the program is ending.
    {"WindowClosedInThePauseWritesNothing", Button::Start, [](World& w) { w.windowClosedInPause = true; },
     [] { return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause}; }, "old_name"},
    {"EmptyEntryIsNoAccount", Button::Start,
     [](World& w) {
       w.items = {"player_one", ""};
     },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kKill, kPause, kFind, "cursel", "item 2",
                                       Message("无任何账户", "无任何账户时请点击新建并正常登录一次!")};
     },
     "old_name"},
    {"FirstWriteFailingSkipsTheSecond", Button::Start, [](World& w) { w.textWriteWorks = false; },
     [] {
       return std::vector<std::string>{
           "cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"),
           Message("写入失败", "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!")};
     },
     "old_name"},
    {"SecondWriteFailingKeepsTheNewName", Button::Start, [](World& w) { w.numberWriteWorks = false; },
     [] {
       return std::vector<std::string>{
           "cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"), kWriteOne,
           Message("写入失败", "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!")};
     },
     "player_two"},
    {"MissingSteamExeFailsAfterBothWrites", Button::Start,
     [](World& w) {
       w.steamExe.clear();
       w.startResult = -1;
     },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"),
                                       kWriteOne, kReadExe, kReadPath, Start("", kPath, "\"\" "),
                                       Message("运行失败", "Steam主进程运行失败,请尝试手动运行!")};
     },
     "player_two"},
    {"MissingSteamPathGivesNoDirectory", Button::Start, [](World& w) { w.steamPath.clear(); },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2", WriteName("player_two"),
                                       kWriteOne, kReadExe, kReadPath, Start(kExe, "", "\"" + kExe + "\" "), "end"};
     },
     "player_two"},
    // Before anything is ended, Steam's files are read; a reason to stop
    // asks, and cancel leaves everything as it was.
    {"ReasonToStopAsksBeforeAnythingIsEnded", Button::Start, [](World& w) { w.files.localConfig = kPlayerOneSignedIn; },
     [] { return std::vector<std::string>{"cursel", "item 2", kCheck, Question(kNeedsPassword)}; }, "old_name"},
    {"GoingOnSwitchesAsBefore", Button::Start,
     [](World& w) {
       w.files.localConfig = kPlayerOneSignedIn;
       w.goOn = true;
     },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, Question(kNeedsPassword), kKill, kPause, kFind,
                                       "cursel", "item 2", WriteName("player_two"), kWriteOne, kReadExe, kReadPath,
                                       Start(kExe, kPath, "\"" + kExe + "\" "), "end"};
     },
     "player_two"},
    {"EveryReasonInOneQuestion", Button::Start,
     [](World& w) { w.files = {kPlayerOneSignedIn, kPickerOn, kPlayerTwoOffline}; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck,
                                       Question(kNeedsPassword + "\n\n" + kShowsPicker + "\n\n" + kAsksOffline)};
     },
     "old_name"},
    {"PickerAloneAsks", Button::Start, [](World& w) { w.files = {kBothSignedIn, kPickerOn, ""}; },
     [] { return std::vector<std::string>{"cursel", "item 2", kCheck, Question(kShowsPicker)}; }, "old_name"},
    {"SavedSignInAsksNothing", Button::Start, [](World& w) { w.files.localConfig = kBothSignedIn; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, kKill, kPause, kFind, "cursel", "item 2",
                                       WriteName("player_two"), kWriteOne, kReadExe, kReadPath,
                                       Start(kExe, kPath, "\"" + kExe + "\" "), "end"};
     },
     "player_two"},
    {"NewAccountCancelledDoesNothing", Button::New, [](World&) {},
     [] { return std::vector<std::string>{Ask()}; }, "old_name"},
    {"NewAccountOfBlanksIsAName", Button::New,
     [](World& w) {
       w.typed = "  ";
       w.arguments = " x";
     },
     [] {
       return std::vector<std::string>{Ask(),     kKill,     kPause,    kFind,    WriteName("  "),
                                       kWriteOne, kReadExe, kReadPath, Start(kExe, kPath, "\"" + kExe + "\"  x"),
                                       "end"};
     },
     "  "},
    {"NewAccountKeepsTheTypedTextAndIgnoresTheSelector", Button::New,
     [](World& w) {
       w.typed = " 账号Name ";
       w.selection = 0;
     },
     [] {
       return std::vector<std::string>{Ask(),     kKill,    kPause,    kFind, WriteName(" 账号Name "),
                                       kWriteOne, kReadExe, kReadPath, Start(kExe, kPath, "\"" + kExe + "\" "),
                                       "end"};
     },
     " 账号Name "},
    // A new account needs its password anyway: nothing is checked or asked.
    {"NewAccountIsNotChecked", Button::New,
     [](World& w) {
       w.typed = "player_two";
       w.files = {kPlayerOneSignedIn, kPickerOn, kPlayerTwoOffline};
     },
     [] {
       return std::vector<std::string>{Ask(),     kKill,    kPause,    kFind, WriteName("player_two"),
                                       kWriteOne, kReadExe, kReadPath, Start(kExe, kPath, "\"" + kExe + "\" "),
                                       "end"};
     },
     "player_two"},
    {"NewAccountWithSteamThatStays", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.steamFound = 77;
     },
     [] {
       return std::vector<std::string>{Ask(), kKill, kPause, kFind, Message("Steam仍在运行", "请先退出Steam!")};
     },
     "old_name"},
    {"NewAccountWindowClosedInThePause", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.windowClosedInPause = true;
     },
     [] { return std::vector<std::string>{Ask(), kKill, kPause}; }, "old_name"},
    {"NewAccountStartFailing", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.startResult = -1;
     },
     [] {
       return std::vector<std::string>{Ask(),     kKill,    kPause,    kFind, WriteName("fresh"),
                                       kWriteOne, kReadExe, kReadPath, Start(kExe, kPath, "\"" + kExe + "\" "),
                                       Message("运行失败", "Steam主进程运行失败,请尝试手动运行!")};
     },
     "fresh"},
};
// clang-format on

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }

class SwitchSequence : public testing::TestWithParam<Scenario> {};

TEST_P(SwitchSequence, RunsItsStepsInOrder) {
  const Scenario& scenario = GetParam();
  FakeServices services;
  World& w = services.world;
  scenario.arrange(w);
  if (scenario.button == Button::Start) {
    SwitchToSelectedAccount(services);
  } else {
    SwitchToNewAccount(services);
  }

  EXPECT_EQ(w.calls, scenario.expected());
  EXPECT_EQ(w.autoLoginUser, scenario.autoLoginUserAfter);
  // The program ends only after Steam was started, and nothing follows.
  const auto end = std::find(w.calls.begin(), w.calls.end(), "end");
  if (end != w.calls.end()) {
    EXPECT_EQ(end + 1, w.calls.end());
    ASSERT_GE(w.calls.size(), 2u);
    EXPECT_EQ(w.calls[w.calls.size() - 2].rfind("start ", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SwitchSequence, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The selection may change while the pause dispatches a click: the name is the
// one selected after the pause, read with a fresh CurSel.
TEST(SwitchSequenceSelection, NameIsReadAfterThePause) {
  SelectionChangedInPause services(1);
  const World& w = services.world;
  SwitchToSelectedAccount(services);
  EXPECT_EQ(w.autoLoginUser, "player_one");
}

// A selection gone during the pause (the selector reads 0) writes no empty
// name: the missing selection's message instead.
TEST(SwitchSequenceSelection, SelectionLostInThePauseWritesNothing) {
  SelectionChangedInPause services(0);
  const World& w = services.world;
  SwitchToSelectedAccount(services);
  EXPECT_EQ(w.autoLoginUser, "old_name");
  EXPECT_EQ(w.calls.back(), Message("无任何账户", "无任何账户时请点击新建并正常登录一次!"));
  EXPECT_EQ(
      std::count_if(w.calls.begin(), w.calls.end(), [](const std::string& c) { return c.rfind("write", 0) == 0; }),
      0);
}

}  // namespace
