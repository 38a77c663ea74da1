// The switch of the start and new buttons, step by step, over recorded services.
#include "switching/switch_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The expected texts are written out here, not taken from the program's table,
// so a wrong byte in its constants shows.

// What the fake world answers, and the calls it has seen.
struct World {
  int selection = 2;
  std::vector<std::string> items = {"player_one", "player_two"};
  std::string typed;
  std::string shortcutName;         // the name given on the command line
  bool windowClosedInWait = false;  // a close handled during the wait for Steam
  bool waitStopped = false;         // the user stopped waiting for a slow Steam
  bool windowOpen = true;
  SteamState stateAfterWait = SteamState::NotRunning;
  bool saveWorks = true;
  bool startWorks = true;
  bool canSave = true;  // the answers before Steam is asked to end
  bool canStart = true;
  SteamFilesForCheck files;  // none: no verdict, no question
  bool goOn = false;         // the answer to the question

  std::optional<SwitchRefusal> refusal;  // this edition refuses every switch here
  std::vector<std::string> holds;        // holdWindow's calls, in order

  std::vector<std::string> calls;
  std::string autoLoginUser = "old_name";  // as Steam keeps it
};
// The services over a fake world: each answers from `world` and records its call.
class FakeServices : public SwitchServices {
 public:
  World world;

  SteamState steamState() override {
    Record("state");
    return world.stateAfterWait;
  }
  bool canSaveAutoLoginAccount(std::string_view name) override {
    Record("can save " + std::string(name));
    return world.canSave;
  }
  bool canStartSteam() override {
    Record("can start");
    return world.canStart;
  }
  void askSteamToEnd() override { Record("end steam"); }
  bool waitForSteamToEnd() override {
    Record("wait");
    if (world.windowClosedInWait) world.windowOpen = false;
    return !world.waitStopped;
  }
  bool saveAutoLoginAccount(std::string_view name) override {
    Record("save " + std::string(name));
    if (world.saveWorks) world.autoLoginUser = std::string(name);
    return world.saveWorks;
  }
  const char* saveFailedText() override { return "(where Steam keeps it)"; }
  bool startSteam() override {
    Record("start");
    return world.startWorks;
  }
  bool mainWindowExists() override { return world.windowOpen; }
  // Read as the program reads it: the selection, then its entry's text.
  std::string selectedAccountName() override {
    Record("cursel");
    const int n = world.selection;
    if (n == 0) return {};
    Record("item " + std::to_string(n));
    return n >= 1 && n <= static_cast<int>(world.items.size()) ? world.items[n - 1] : std::string();
  }
  std::string inputBox(std::string_view prompt, std::string_view title) override {
    Record("ask " + std::string(prompt) + "|" + std::string(title) + "|");
    return world.typed;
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
  // Where among the calls the window was held and let go.
  void holdWindow(bool held) override {
    world.holds.push_back(std::string(held ? "hold after " : "free after ") + world.calls.back());
  }
  std::optional<SwitchRefusal> refusal() override {
    if (!world.refusal) return std::nullopt;
    Record("refused");
    return world.refusal;
  }

 protected:
  void Record(std::string call) { world.calls.push_back(std::move(call)); }
};

// A click handled in the wait selects entry `selectionInWait`, and a second
// click of start or new is handled there as well, reading the selector again.
class SelectionChangedInWait final : public FakeServices {
 public:
  explicit SelectionChangedInWait(int selectionInWait) : selectionInWait_(selectionInWait) {}
  bool waitForSteamToEnd() override {
    Record("wait");
    world.selection = selectionInWait_;
    return true;
  }

 private:
  int selectionInWait_;
};

const std::string kCheck = "check";
const std::string kEnd = "end steam";
std::string CanSave(const std::string& name) { return "can save " + name; }
const std::string kCanStart = "can start";
const std::string kWait = "wait";
const std::string kState = "state";
std::string Save(const std::string& name) { return "save " + name; }
const std::string kStart = "start";
std::string Message(const char* title, const char* text) { return "message " + std::string(title) + "|" + text; }
std::string Ask() {
  return "ask 请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序|输入Steam帐号|";
}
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

// loginusers.vdf remembering player_one and player_two.
const std::string kBothRemembered =
    "\"users\"\n{\n\t\"76561198000000001\"\n\t{\n\t\t\"AccountName\"\t\t\"player_one\"\n\t}\n"
    "\t\"76561198000000002\"\n\t{\n\t\t\"AccountName\"\t\t\"player_two\"\n\t}\n}\n";
std::string Unknown(const std::string& name) {
  return Question("Steam没有保存“" + name +
                  "”的登录信息（此电脑上没有登录过这个账户），会要求输入密码。请先核对账户名再继续。");
}
const char* const kUsage =
    "从快捷方式切换账户时，请把账户名写在最前面：\nqorvix --account 账户名\n后面可以接Steam的启动参数，例如：\n"
    "qorvix --account 账户名 -applaunch 440";

// Start and new are the window's buttons; Shortcut is the command line's
// account option (no window).
enum class Button { Start, New, Shortcut };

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
    // An empty AutoLoginUser would make Steam forget its account: refused
    // before Steam is touched.
    {"EmptyEntryIsRefusedBeforeSteamIsEnded", Button::Start, [](World& w) { w.items = {"player_one", ""}; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", Message("无任何账户", "无任何账户时请点击新建并正常登录一次!")};
     },
     "old_name"},
    {"SelectedAccountIsSavedAndSteamStarted", Button::Start, [](World&) {},
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait, kState, Save("player_two"), kStart, "end"};
     },
     "player_two"},
    {"SteamThatStaysStopsBeforeTheSave", Button::Start, [](World& w) { w.stateAfterWait = SteamState::Running; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait, kState, Message("Steam仍在运行", "请先退出Steam!")};
     },
     "old_name"},
    // Steam's state cannot be told: it may be running, and would write its
    // own account back as it exits.
    {"SteamThatCannotBeToldCountsAsRunning", Button::Start, [](World& w) { w.stateAfterWait = SteamState::Unknown; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait, kState, Message("Steam仍在运行", "请先退出Steam!")};
     },
     "old_name"},
    // The window's close box clicked during the wait: the program is ending.
    {"WindowClosedInTheWaitSavesNothing", Button::Start, [](World& w) { w.windowClosedInWait = true; },
     [] { return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait}; }, "old_name"},
    // The user stopped waiting for a Steam slow to close: it closes anyway,
    // but nothing is asked of it again, written or started, and nothing said.
    {"WaitStoppedByTheUserEndsTheSwitchThere", Button::Start,
     [](World& w) {
       w.waitStopped = true;
       w.stateAfterWait = SteamState::Running;
     },
     [] { return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait}; }, "old_name"},
    {"WaitStoppedWhileSteamWentMeanwhileStillEndsThere", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.waitStopped = true;
     },
     [] { return std::vector<std::string>{Ask(), CanSave("fresh"), kCanStart, kEnd, kWait}; }, "old_name"},
    {"SaveFailingTellsWhereAndStartsNothing", Button::Start, [](World& w) { w.saveWorks = false; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait, kState, Save("player_two"),
                                       Message("写入失败", "(where Steam keeps it)")};
     },
     "old_name"},
    {"StartFailingTellsAndStays", Button::Start, [](World& w) { w.startWorks = false; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait, kState, Save("player_two"), kStart,
                                       Message("运行失败", "Steam主进程运行失败,请尝试手动运行!")};
     },
     "player_two"},
    // What can be known before Steam is ended is asked first: a "no" shows
    // the message the later failure would, and Steam is never touched.
    {"AccountThatCannotBeSavedLeavesSteamRunning", Button::Start, [](World& w) { w.canSave = false; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"),
                                       Message("写入失败", "(where Steam keeps it)")};
     },
     "old_name"},
    {"SteamThatCannotBeStartedIsNotEnded", Button::Start, [](World& w) { w.canStart = false; },
     [] {
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart,
                                       Message("运行失败", "Steam主进程运行失败,请尝试手动运行!")};
     },
     "old_name"},
    {"NewAccountThatCannotBeSavedLeavesSteamRunning", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.canSave = false;
       w.canStart = false;
     },
     [] { return std::vector<std::string>{Ask(), CanSave("fresh"), Message("写入失败", "(where Steam keeps it)")}; },
     "old_name"},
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
       return std::vector<std::string>{"cursel", "item 2", kCheck, Question(kNeedsPassword), CanSave("player_two"), kCanStart, kEnd, kWait, kState,
                                       Save("player_two"), kStart, "end"};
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
       return std::vector<std::string>{"cursel", "item 2", kCheck, CanSave("player_two"), kCanStart, kEnd, kWait, kState, Save("player_two"), kStart, "end"};
     },
     "player_two"},
    {"NewAccountCancelledDoesNothing", Button::New, [](World&) {},
     [] { return std::vector<std::string>{Ask()}; }, "old_name"},
    {"NewAccountOfBlanksIsAName", Button::New, [](World& w) { w.typed = "  "; },
     [] { return std::vector<std::string>{Ask(), CanSave("  "), kCanStart, kEnd, kWait, kState, Save("  "), kStart, "end"}; },
     "  "},
    {"NewAccountKeepsTheTypedTextAndIgnoresTheSelector", Button::New,
     [](World& w) {
       w.typed = " 账号Name ";
       w.selection = 0;
     },
     [] { return std::vector<std::string>{Ask(), CanSave(" 账号Name "), kCanStart, kEnd, kWait, kState, Save(" 账号Name "), kStart, "end"}; },
     " 账号Name "},
    // A new account needs its password anyway: nothing is checked or asked.
    {"NewAccountIsNotChecked", Button::New,
     [](World& w) {
       w.typed = "player_two";
       w.files = {kPlayerOneSignedIn, kPickerOn, kPlayerTwoOffline};
     },
     [] { return std::vector<std::string>{Ask(), CanSave("player_two"), kCanStart, kEnd, kWait, kState, Save("player_two"), kStart, "end"}; },
     "player_two"},
    {"NewAccountWithSteamThatCannotBeTold", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.stateAfterWait = SteamState::Unknown;
     },
     [] { return std::vector<std::string>{Ask(), CanSave("fresh"), kCanStart, kEnd, kWait, kState, Message("Steam仍在运行", "请先退出Steam!")}; },
     "old_name"},
    {"NewAccountWindowClosedInTheWait", Button::New,
     [](World& w) {
       w.typed = "fresh";
       w.windowClosedInWait = true;
     },
     [] { return std::vector<std::string>{Ask(), CanSave("fresh"), kCanStart, kEnd, kWait}; }, "old_name"},
    // The command line's account option: the start button's steps for the
    // name given, never the selector or the prompt.
    {"ShortcutSwitchesToTheNameGiven", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "player_one";
       w.files = {kBothSignedIn, "", kBothRemembered};
     },
     [] { return std::vector<std::string>{kCheck, CanSave("player_one"), kCanStart, kEnd, kWait, kState, Save("player_one"), kStart, "end"}; },
     "player_one"},
    {"ShortcutEmptyNameShowsUsageAndTouchesNothing", Button::Shortcut, [](World& w) { w.files.loginUsers = kBothRemembered; },
     [] { return std::vector<std::string>{Message("无任何账户", kUsage)}; }, "old_name"},
    {"ShortcutAsksAsTheStartButtonAndCancelLeavesAll", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "player_two";
       w.files = {kBothSignedIn, kPickerOn, kBothRemembered};
     },
     [] { return std::vector<std::string>{kCheck, Question(kShowsPicker)}; }, "old_name"},
    {"ShortcutGoingOnSwitches", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "player_two";
       w.files = {kPlayerOneSignedIn, "", kBothRemembered};
       w.goOn = true;
     },
     [] {
       return std::vector<std::string>{kCheck, Question(kNeedsPassword), CanSave("player_two"), kCanStart, kEnd, kWait, kState, Save("player_two"), kStart, "end"};
     },
     "player_two"},
    // A name Steam has not remembered (a typo, or a new account): said
    // before anything is ended, whatever local.vdf holds; the other reasons
    // are not added, as for the new button.
    {"ShortcutUnknownNameAsksAndCancelLeavesAll", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "player_three";
       w.files = {kBothSignedIn, kPickerOn, kBothRemembered};
     },
     [] { return std::vector<std::string>{kCheck, Unknown("player_three")}; }, "old_name"},
    {"ShortcutUnknownNameGoingOnSwitchesAsNew", Button::Shortcut,
     [](World& w) {
       w.shortcutName = " 张三 Name";
       w.files.loginUsers = kBothRemembered;
       w.goOn = true;
     },
     [] {
       return std::vector<std::string>{kCheck, Unknown(" 张三 Name"), CanSave(" 张三 Name"), kCanStart, kEnd, kWait, kState, Save(" 张三 Name"), kStart, "end"};
     },
     " 张三 Name"},
    // Names are Steam's byte for byte: another case is another name.
    {"ShortcutNameInAnotherCaseIsUnknown", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "Player_One";
       w.files = {kBothSignedIn, "", kBothRemembered};
     },
     [] { return std::vector<std::string>{kCheck, Unknown("Player_One")}; }, "old_name"},
    // No loginusers.vdf: nothing is remembered, even with a saved sign-in.
    {"ShortcutWithoutLoginFileAsks", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "player_one";
       w.files.localConfig = kBothSignedIn;
     },
     [] { return std::vector<std::string>{kCheck, Unknown("player_one")}; }, "old_name"},
    {"ShortcutSteamThatStaysStopsBeforeTheSave", Button::Shortcut,
     [](World& w) {
       w.shortcutName = "player_one";
       w.files = {kBothSignedIn, "", kBothRemembered};
       w.stateAfterWait = SteamState::Running;
     },
     [] { return std::vector<std::string>{kCheck, CanSave("player_one"), kCanStart, kEnd, kWait, kState, Message("Steam仍在运行", "请先退出Steam!")}; },
     "old_name"},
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
  } else if (scenario.button == Button::New) {
    SwitchToNewAccount(services);
  } else {
    SwitchToNamedAccount(services, w.shortcutName);
  }

  EXPECT_EQ(w.calls, scenario.expected());
  EXPECT_EQ(w.autoLoginUser, scenario.autoLoginUserAfter);
  // The program ends only after Steam was started, and nothing follows.
  const auto end = std::find(w.calls.begin(), w.calls.end(), "end");
  if (end != w.calls.end()) {
    EXPECT_EQ(end + 1, w.calls.end());
    ASSERT_GE(w.calls.size(), 2u);
    EXPECT_EQ(w.calls[w.calls.size() - 2], kStart);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SwitchSequence, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The selection may change while the wait handles a click: the name saved is
// the one checked before Steam was ended, read once.
TEST(SwitchSequenceSelection, NameCheckedIsTheNameSaved) {
  for (const int selectionInWait : {1, 0}) {
    SCOPED_TRACE(selectionInWait);
    SelectionChangedInWait services(selectionInWait);
    const World& w = services.world;
    SwitchToSelectedAccount(services);
    EXPECT_EQ(w.autoLoginUser, "player_two");
    EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "cursel"), 1);
  }
}

// A refusal of the edition's (Steam's Game Mode, say) is the first and only
// thing each of the three ways of switching does; and the window is held
// exactly while Steam is awaited, let go whatever the wait's outcome.
TEST(SwitchSequenceEdition, RefusalComesFirstAndTheWindowIsHeldOnlyForTheWait) {
  const auto run = [](FakeServices& services, int button) {
    if (button == 0) SwitchToSelectedAccount(services);
    if (button == 1) SwitchToNewAccount(services);
    if (button == 2) SwitchToNamedAccount(services, "player_one");
  };
  for (int button = 0; button < 3; ++button) {
    SCOPED_TRACE(button);
    FakeServices refused;
    refused.world.refusal = SwitchRefusal{"no title", "no text"};
    run(refused, button);
    EXPECT_EQ(refused.world.calls, (std::vector<std::string>{"refused", Message("no title", "no text")}));
    EXPECT_TRUE(refused.world.holds.empty());
  }
  for (const bool waitStopped : {false, true}) {
    SCOPED_TRACE(waitStopped);
    FakeServices services;
    services.world.typed = "fresh";
    services.world.waitStopped = waitStopped;
    SwitchToNewAccount(services);
    EXPECT_EQ(services.world.holds, (std::vector<std::string>{"hold after " + kEnd, "free after " + kWait}));
  }
  FakeServices refusedBeforeEnd;
  refusedBeforeEnd.world.typed = "fresh";
  refusedBeforeEnd.world.canStart = false;
  SwitchToNewAccount(refusedBeforeEnd);
  EXPECT_TRUE(refusedBeforeEnd.world.holds.empty()) << "no wait, no hold";
}

}  // namespace
