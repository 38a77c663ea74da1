// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The switch on Linux with the real services, against a fake $HOME with Steam
// installed in it and stand-ins for steam, flatpak, snap and flatpak-spawn.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "steam/steam_process_linux.h"
#include "platform/display_language_linux.h"
#include "switching/steam_services_linux.h"
#include "switching/switch_sequence.h"
#include "tests/linux_steam/fake_home.h"
#include "tests/linux_steam/program_stand_in.h"

namespace {

using linux_test::ArgumentsOf;
using linux_test::FakeHome;
using linux_test::Only;
using linux_test::ProgramStandIn;
using linux_test::RegistryText;
using linux_test::StartSteam;
using linux_test::WaitFor;

// Arguments as a user may give them: blanks, an empty one, a quote, non-ASCII.
const std::vector<std::string> kArguments = {"-silent", "two words", "", "say \"hi\"", "名前"};

const UiTexts& Texts() { return CurrentTexts(); }

enum class Running { No, EndsWhenAsked, Never };
// Stopped: the user stopped waiting for Steam to close, nothing said.
enum class Outcome { Started, Stopped, Refused };

struct Scenario {
  const char* name;
  SteamInstallKind kind;
  Running running;
  bool gameMode;
  Outcome outcome;
  bool launchedFromSteam = false;  // a non-Steam game of Steam's, under its reaper
};

// How long a switch waits for the stand-in to end. One that ends when asked
// takes 0.3 s idle and over a second on a loaded machine: it gets as long as
// it could ever need. One that never ends is waited for briefly, so that the
// refusal comes soon.
constexpr unsigned kWaitForSteamThatEnds = 15000;
constexpr unsigned kWaitForSteamThatNeverEnds = 1500;

class SwitchOnLinux : public testing::TestWithParam<Scenario> {};

TEST_P(SwitchOnLinux, EndsStartsAndWritesOnlyWhenItMay) {
  const Scenario& scenario = GetParam();
  FakeHome home;
  home.Install(scenario.kind, RegistryText("player_one"));
  if (scenario.running == Running::Never) home.Set("QORVIX_STANDIN_SHUTDOWN_MS", "never");
  const SteamInstallation installation = Only(home);
  ASSERT_EQ(installation.kind, scenario.kind);
  const int runningPid = scenario.running == Running::No ? kNoProcess : StartSteam(installation);
  const std::size_t startsBefore = home.Log("start").size();

  ProgramStandIn program({.installation = installation,
                          .arguments = kArguments,
                          .commands = HostCommands(false),
                          .shutdownTimeoutMilliseconds = scenario.running == Running::Never
                                                             ? kWaitForSteamThatNeverEnds
                                                             : kWaitForSteamThatEnds,
                          .gameMode = scenario.gameMode,
                          .launchedFromSteam = scenario.launchedFromSteam});
  SwitchToSelectedAccount(program);

  const std::string registry = home.Read(home.Registry(scenario.kind)).value_or("(missing)");
  switch (scenario.outcome) {
    case Outcome::Started: {
      EXPECT_TRUE(program.messages.empty());
      EXPECT_TRUE(program.ended);
      // Written after Steam ended (it writes registry.vdf back as it exits),
      // with every other byte kept.
      EXPECT_EQ(registry, RegistryText("player_two"));
      if (runningPid >= 0) {
        ASSERT_EQ(home.ShutdownsHeard().size(), 1u);
        EXPECT_FALSE(FakeHome::Alive(runningPid));
      } else {
        // -shutdown would have started a Steam: never sent to none.
        EXPECT_TRUE(home.ShutdownsHeard().empty());
        EXPECT_TRUE(home.Log("shutdown-request").empty());
      }
      ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == startsBefore + 1; }));
      const linux_test::LogLine started = home.Log("start").back();
      EXPECT_NE(started.fields[2], std::to_string(getsid(0))) << "a session of its own";
      EXPECT_EQ(started.fields[3], "0") << "descriptors beyond 0-2 inherited";
      EXPECT_EQ(started.fields[4], "player_two") << "AutoLoginUser as Steam found it at start";
      EXPECT_EQ(ArgumentsOf(started), kArguments);
      break;
    }
    case Outcome::Stopped:
      EXPECT_EQ(program.slowQuestions, 1);
      EXPECT_TRUE(program.messages.empty());
      EXPECT_FALSE(program.ended);
      EXPECT_EQ(registry, RegistryText("player_one"));
      EXPECT_EQ(home.Log("start").size(), startsBefore);
      EXPECT_TRUE(FakeHome::Alive(runningPid));
      break;
    case Outcome::Refused: {
      // Game Mode's own advice wins wherever Qorvix was started from.
      const LinuxTexts& texts = CurrentLinuxTexts();
      EXPECT_EQ(program.messages,
                std::vector<std::string>{scenario.gameMode ? texts.gameModeTitle : texts.steamLaunchTitle});
      EXPECT_EQ(program.lastMessageText, scenario.gameMode ? texts.gameModeText : texts.steamLaunchText);
      EXPECT_FALSE(program.ended);
      EXPECT_EQ(registry, RegistryText("player_one"));
      EXPECT_TRUE(home.ShutdownsHeard().empty());
      EXPECT_EQ(home.Log("start").size(), startsBefore);
      if (runningPid >= 0) EXPECT_TRUE(FakeHome::Alive(runningPid));
      break;
    }
  }
  // The flatpak and snap stand-ins were asked through their own commands.
  for (const linux_test::LogLine& line : home.Log()) {
    if (line.what() == "flatpak") EXPECT_EQ(scenario.kind, SteamInstallKind::Flatpak) << line.fields[1];
    if (line.what() == "snap") EXPECT_EQ(scenario.kind, SteamInstallKind::Snap) << line.fields[1];
    // The Steam Flatpak hears -shutdown through its pipe, never from a
    // `flatpak run`, whose new sandbox could start a second client.
    if (line.what() == "flatpak") EXPECT_EQ(line.fields[1].find("-shutdown"), std::string::npos);
  }
  // Every kind hears -shutdown through its pipe: no `steam -shutdown` ran,
  // which starts a Steam where its launcher finds no client reading.
  EXPECT_TRUE(home.Log("shutdown-request").empty()) << "a second steam was started to forward it";
  if (scenario.outcome != Outcome::Refused && runningPid >= 0)
    EXPECT_EQ(home.ShutdownsHeard(), std::vector<std::string>{"'~/.steam/root/ubuntu12_32/steam' '-shutdown'"});
}

constexpr Scenario kScenarios[] = {
    {"NativeNotRunning", SteamInstallKind::Native, Running::No, false, Outcome::Started},
    {"NativeRunning", SteamInstallKind::Native, Running::EndsWhenAsked, false, Outcome::Started},
    {"NativeNeverEnds", SteamInstallKind::Native, Running::Never, false, Outcome::Stopped},
    {"FlatpakNotRunning", SteamInstallKind::Flatpak, Running::No, false, Outcome::Started},
    {"FlatpakRunning", SteamInstallKind::Flatpak, Running::EndsWhenAsked, false, Outcome::Started},
    {"FlatpakNeverEnds", SteamInstallKind::Flatpak, Running::Never, false, Outcome::Stopped},
    {"SnapNotRunning", SteamInstallKind::Snap, Running::No, false, Outcome::Started},
    {"SnapRunning", SteamInstallKind::Snap, Running::EndsWhenAsked, false, Outcome::Started},
    {"GameModeRunning", SteamInstallKind::Native, Running::EndsWhenAsked, true, Outcome::Refused},
    {"GameModeNotRunning", SteamInstallKind::Flatpak, Running::No, true, Outcome::Refused},
    {"FromSteamRunning", SteamInstallKind::Native, Running::EndsWhenAsked, false, Outcome::Refused, true},
    {"FromSteamFlatpakRunning", SteamInstallKind::Flatpak, Running::EndsWhenAsked, false, Outcome::Refused, true},
    {"FromSteamNotRunning", SteamInstallKind::Snap, Running::No, false, Outcome::Refused, true},
    {"FromSteamInGameMode", SteamInstallKind::Native, Running::EndsWhenAsked, true, Outcome::Refused, true},
};
INSTANTIATE_TEST_SUITE_P(Scenarios, SwitchOnLinux, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// A switch from a shortcut is refused where the buttons are, before Steam's
// files are even read: in Game Mode and when Steam started Qorvix.
TEST(SwitchOnLinux, ShortcutIsRefusedWhereTheButtonsAre) {
  for (const bool gameMode : {true, false}) {
    SCOPED_TRACE(gameMode ? "game mode" : "started from Steam");
    FakeHome home;
    home.Install(SteamInstallKind::Native, RegistryText("player_one"));
    const SteamInstallation installation = Only(home);
    const int runningPid = StartSteam(installation);
    ProgramStandIn program({.installation = installation,
                            .commands = HostCommands(false),
                            .gameMode = gameMode,
                            .launchedFromSteam = !gameMode});
    SwitchToNamedAccount(program, "player_two");
    const LinuxTexts& texts = CurrentLinuxTexts();
    EXPECT_EQ(program.messages, std::vector<std::string>{gameMode ? texts.gameModeTitle : texts.steamLaunchTitle});
    EXPECT_FALSE(program.ended);
    EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_one"));
    EXPECT_TRUE(home.ShutdownsHeard().empty());
    EXPECT_TRUE(FakeHome::Alive(runningPid));
    EXPECT_EQ(home.Log("start").size(), 1u);
  }
}

TEST(SwitchOnLinux, WindowClosedWhileSteamIsAwaitedWritesNothing) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  home.Set("QORVIX_STANDIN_SHUTDOWN_MS", "never");
  const SteamInstallation installation = Only(home);
  StartSteam(installation);
  ProgramStandIn program({.installation = installation, .commands = HostCommands(false), .gameMode = false});
  program.closeInWait = true;
  SwitchToSelectedAccount(program);
  // The program is ending: the wait stops at once; no message, no write, no start.
  EXPECT_EQ(program.waits, 1);
  EXPECT_TRUE(program.messages.empty());
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_one"));
  EXPECT_EQ(home.Log("start").size(), 1u);
}

// A Steam that takes longer to close than the wait (a cloud sync, a download,
// a game closing): the user is asked, and the switch goes on once Steam has
// closed, whether the user waited on or the question went by itself; a user
// who stops waiting leaves everything as it is, Steam closing regardless.
struct SlowSteam {
  const char* name;
  SteamInstallKind kind;
  std::vector<SlowSteamAnswer> answers;
  bool switched;
};
void PrintTo(const SlowSteam& c, std::ostream* os) { *os << c.name; }

class SlowSteamClosing : public testing::TestWithParam<SlowSteam> {};

TEST_P(SlowSteamClosing, IsWaitedForAsTheUserSays) {
  const SlowSteam& c = GetParam();
  FakeHome home;
  home.Install(c.kind, RegistryText("player_one"));
  home.Set("QORVIX_STANDIN_SHUTDOWN_MS", "2000");
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);

  ProgramStandIn program({.installation = installation,
                          .arguments = {"-silent"},
                          .commands = HostCommands(false),
                          .shutdownTimeoutMilliseconds = 300,
                          .gameMode = false});
  program.slowAnswers = c.answers;
  SwitchToSelectedAccount(program);

  EXPECT_GE(program.slowQuestions, 1);
  EXPECT_TRUE(program.messages.empty());
  EXPECT_EQ(program.ended, c.switched);
  if (c.switched) {
    EXPECT_FALSE(FakeHome::Alive(runningPid));
    EXPECT_EQ(home.Read(home.Registry(c.kind)), RegistryText("player_two"));
    ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
    EXPECT_EQ(ArgumentsOf(home.Log("start").back()), std::vector<std::string>{"-silent"});
  } else {
    // Steam closes as it was asked; its account stays, nothing is started.
    EXPECT_EQ(program.slowQuestions, static_cast<int>(c.answers.size()) + 1);
    ASSERT_TRUE(WaitFor([&] { return !FakeHome::Alive(runningPid); }));
    EXPECT_EQ(home.Read(home.Registry(c.kind)), RegistryText("player_one"));
    EXPECT_EQ(home.Log("start").size(), 1u);
  }
}

using A = SlowSteamAnswer;
const SlowSteam kSlowSteams[] = {
    {"WaitingOnSwitches", SteamInstallKind::Native, std::vector<A>(100, A::KeepWaiting), true},
    {"TheQuestionGoesWhenSteamHasClosed", SteamInstallKind::Native, {A::SteamEnded}, true},
    {"FlatpakQuestionGoesWhenSteamHasClosed", SteamInstallKind::Flatpak, {A::SteamEnded}, true},
    {"StoppingLeavesEverything", SteamInstallKind::Native, {}, false},
    {"WaitingOnceThenStoppingLeavesEverything", SteamInstallKind::Flatpak, {A::KeepWaiting}, false},
};
INSTANTIATE_TEST_SUITE_P(Answers, SlowSteamClosing, testing::ValuesIn(kSlowSteams),
                         [](const testing::TestParamInfo<SlowSteam>& info) { return info.param.name; });

// The Steam Flatpak's helpers or games may still be listed by flatpak ps
// after the client closed: the client is the pipe's reader, so the switch
// does not wait for them.
TEST(SwitchOnLinux, FlatpakRowsOutlivingTheClientAreNotWaitedFor) {
  FakeHome home;
  home.Install(SteamInstallKind::Flatpak, RegistryText("player_one"));
  home.Set("QORVIX_STANDIN_FLATPAK_HELPER", "1");
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);
  ProgramStandIn program({.installation = installation,
                          .commands = HostCommands(false),
                          .shutdownTimeoutMilliseconds = kWaitForSteamThatEnds,
                          .gameMode = false});
  SwitchToSelectedAccount(program);
  EXPECT_EQ(program.slowQuestions, 0);
  EXPECT_TRUE(program.messages.empty());
  EXPECT_TRUE(program.ended);
  EXPECT_FALSE(FakeHome::Alive(runningPid));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Flatpak)), RegistryText("player_two"));
  // The Steam started for player_two, so that it ends with the fake home.
  EXPECT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
}

// Steam's files below its root say player_two has no saved sign-in: the user
// is asked before Steam is asked to shut down; cancel leaves everything as it
// was, go on switches as without the question.
TEST(SwitchOnLinux, MissingSavedSignInIsAskedAboutBeforeSteamIsTouched) {
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "go on" : "cancel");
    FakeHome home;
    home.Install(SteamInstallKind::Native, RegistryText("player_one"));
    const SteamInstallation installation = Only(home);
    const std::string localVdf = installation.root + "/local.vdf";
    const std::string localText =
        "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
        "\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n\t\t\t\t\t\"074dc7d21\"\t\t\"token\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
    FakeHome::Write(localVdf, localText);
    const int runningPid = StartSteam(installation);

    ProgramStandIn program({.installation = installation,
                            .commands = HostCommands(false),
                            .shutdownTimeoutMilliseconds = kWaitForSteamThatEnds,
                            .gameMode = false});
    program.goOn = goOn;
    SwitchToSelectedAccount(program);

    ASSERT_FALSE(program.messages.empty());
    EXPECT_EQ(program.messages.front(), Texts().switchCheckTitle);
    EXPECT_EQ(home.Read(localVdf), localText) << "Steam's files are only read";
    if (goOn) {
      EXPECT_TRUE(program.ended);
      EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_two"));
      // The Steam started for player_two, so that it ends with the fake home.
      EXPECT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
    } else {
      EXPECT_FALSE(program.ended);
      EXPECT_TRUE(home.ShutdownsHeard().empty());
      EXPECT_TRUE(FakeHome::Alive(runningPid));
      EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_one"));
    }
  }
}

// A FIFO in local.vdf's place (nothing ever writes it): the check does not
// wait for it, reads no saved sign-ins, and the switch goes on.
TEST(SwitchOnLinux, AFifoNamedLocalVdfHoldsNothingUp) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const SteamInstallation installation = Only(home);
  ASSERT_EQ(mkfifo((installation.root + "/local.vdf").c_str(), 0600), 0);
  ProgramStandIn program({.installation = installation, .commands = HostCommands(false), .gameMode = false});
  const auto started = std::chrono::steady_clock::now();
  SwitchToSelectedAccount(program);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_TRUE(program.messages.empty());
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_two"));
  // The Steam started for player_two, so that it ends with the fake home.
  EXPECT_TRUE(WaitFor([&] { return home.Log("start").size() == 1; }));
}

TEST(SwitchOnLinux, WithoutSteamOnPathTheRootsOwnLauncherServes) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const SteamInstallation installation = Only(home);
  StartSteam(installation);
  // Steam's steam.sh in its root; no `steam` on PATH.
  const std::string launcher = home.Root(SteamInstallKind::Native) + "/steam.sh";
  FakeHome::Write(launcher, "#!/bin/sh\nexec " QORVIX_LINUX_FAKES_DIR "/steam \"$@\"\n");
  ASSERT_EQ(chmod(launcher.c_str(), 0755), 0);
  home.Set("PATH", "/usr/bin:/bin");

  ProgramStandIn program({.installation = installation,
                          .arguments = {"-silent"},
                          .commands = HostCommands(false),
                          .programFolders = {},
                          .shutdownTimeoutMilliseconds = kWaitForSteamThatEnds,
                          .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(program.messages.empty());
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(home.ShutdownsHeard().size(), 1u);
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_two"));
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
  EXPECT_EQ(ArgumentsOf(home.Log("start").back()), std::vector<std::string>{"-silent"});
}

TEST(SwitchOnLinux, NewAccountIsWrittenAndStartedAsTyped) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  ProgramStandIn program({.installation = Only(home), .commands = HostCommands(false), .gameMode = false});
  program.typed = "  new \"one\"\\";
  SwitchToNewAccount(program);
  EXPECT_TRUE(program.ended);
  // Quoted and escaped as KeyValues text; Steam reads back exactly what was typed.
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("  new \\\"one\\\"\\\\"));
  ASSERT_TRUE(WaitFor([&] { return !home.Log("start").empty(); }));
  EXPECT_EQ(home.Log("start").back().fields[4], program.typed);
  EXPECT_TRUE(ArgumentsOf(home.Log("start").back()).empty());
}

TEST(SwitchOnLinux, TheInstallationThatRanLastIsSwitchedAndTheOtherLeftAlone) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  home.Install(SteamInstallKind::Flatpak, RegistryText("player_one"));
  // The native Steam last ran a day ago.
  const timespec dayAgo[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, home.Registry(SteamInstallKind::Native).c_str(), dayAgo, 0), 0);

  const std::vector<SteamInstallation> found = FindUserSteamInstallations();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, SteamInstallKind::Flatpak);
  ProgramStandIn program({.installation = found[0], .commands = HostCommands(false), .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(program.ended);
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Flatpak)), RegistryText("player_two"));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_one"));
  ASSERT_TRUE(WaitFor([&] { return !home.Log("start").empty(); }));
  EXPECT_EQ(home.Log("flatpak").back().fields[1], "run com.valvesoftware.Steam");
}

// Both a native Steam and the Steam Flatpak running, the Flatpak the one
// that ran last: only it is asked to exit (through its pipe), written and
// started again; the native one runs on, its registry.vdf untouched.
TEST(SwitchOnLinux, TwoSteamsRunningOnlyTheOneThatRanLastIsSwitched) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  home.Install(SteamInstallKind::Flatpak, RegistryText("player_one"));
  std::vector<SteamInstallation> found = FindUserSteamInstallations();
  ASSERT_EQ(found.size(), 2u);
  const SteamInstallation native = found[0].kind == SteamInstallKind::Native ? found[0] : found[1];
  const int nativePid = StartSteam(native);
  // The Flatpak started a second later: it ran last.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const SteamInstallation flatpak = found[0].kind == SteamInstallKind::Flatpak ? found[0] : found[1];
  const int flatpakPid = StartSteam(flatpak);
  found = FindUserSteamInstallations();
  ASSERT_EQ(found[0].kind, SteamInstallKind::Flatpak);
  const SteamInstallation* chosen = InstallationToSwitch(found, HostCommands(false));
  ASSERT_NE(chosen, nullptr);
  ASSERT_EQ(chosen->kind, SteamInstallKind::Flatpak);

  ProgramStandIn program({.installation = *chosen,
                          .commands = HostCommands(false),
                          .shutdownTimeoutMilliseconds = kWaitForSteamThatEnds,
                          .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(program.ended);
  EXPECT_TRUE(program.messages.empty());
  EXPECT_FALSE(FakeHome::Alive(flatpakPid));
  EXPECT_TRUE(FakeHome::Alive(nativePid));
  EXPECT_EQ(home.ShutdownsHeard().size(), 1u);
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Flatpak)), RegistryText("player_two"));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_one"));
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 3; }));
  EXPECT_EQ(home.Log("flatpak").back().fields[1], "run com.valvesoftware.Steam");
}

// registry.vdf in the shapes it comes in: AutoLoginUser changes, and every
// other byte stays.
struct RegistryShape {
  const char* name;
  std::string before;
  std::string after;
};

class RegistryWrite : public testing::TestWithParam<RegistryShape> {};

TEST_P(RegistryWrite, ChangesOnlyAutoLoginUser) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, GetParam().before);
  ProgramStandIn program({.installation = Only(home), .commands = HostCommands(false), .gameMode = false});
  ASSERT_TRUE(program.saveAutoLoginAccount("player_two"));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), GetParam().after);
}

const RegistryShape kRegistryShapes[] = {
    {"AsSteamWritesIt", RegistryText("player_one"), RegistryText("player_two")},
    {"WithoutAutoLoginUser",
     "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t\"Steam\"\n"
     "\t\t\t\t{\n\t\t\t\t\t\"language\"\t\t\"english\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n",
     "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t\"Steam\"\n"
     "\t\t\t\t{\n\t\t\t\t\t\"language\"\t\t\"english\"\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"player_two\"\n"
     "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n"},
    {"EmptySteamBlockCrLf",
     "\"Registry\"\r\n{\r\n\t\"HKCU\"\r\n\t{\r\n\t\t\"Software\"\r\n\t\t{\r\n\t\t\t\"Valve\"\r\n\t\t\t{\r\n"
     "\t\t\t\t\"Steam\"\r\n\t\t\t\t{\r\n\t\t\t\t}\r\n\t\t\t}\r\n\t\t}\r\n\t}\r\n}\r\n",
     "\"Registry\"\r\n{\r\n\t\"HKCU\"\r\n\t{\r\n\t\t\"Software\"\r\n\t\t{\r\n\t\t\t\"Valve\"\r\n\t\t\t{\r\n"
     "\t\t\t\t\"Steam\"\r\n\t\t\t\t{\r\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"player_two\"\r\n\t\t\t\t}\r\n\t\t\t}\r\n"
     "\t\t}\r\n\t}\r\n}\r\n"},
    {"CommentsUnquotedAndOtherCase",
     "// written by hand\nRegistry { HKCU { Software { Valve { Steam {\n  autologinuser player_one // old\n"
     "  \"Path\" \"C:\\\\x \\\"y\\\"\"\n} } } } }",
     "// written by hand\nRegistry { HKCU { Software { Valve { Steam {\n  autologinuser \"player_two\" // old\n"
     "  \"Path\" \"C:\\\\x \\\"y\\\"\"\n} } } } }"},
    {"ByteOrderMark", "\xEF\xBB\xBF" + RegistryText(""), "\xEF\xBB\xBF" + RegistryText("player_two")},
};
INSTANTIATE_TEST_SUITE_P(Shapes, RegistryWrite, testing::ValuesIn(kRegistryShapes),
                         [](const testing::TestParamInfo<RegistryShape>& info) { return info.param.name; });

// registry.vdf that cannot be used: the write-failed message, the file as it
// was (or still missing), Steam not started.
struct BadRegistry {
  const char* name;
  const char* text;  // null: no file; "/": a folder in its place
};
constexpr BadRegistry kBadRegistries[] = {
    {"Missing", nullptr},
    {"AFolder", "/"},
    {"Unbalanced", "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n"},
    {"Truncated",
     "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t\"Ste"},
    {"NoSteamBlock", "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t}\n\t}\n}\n"},
    {"SteamIsAValue",
     "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n"
     "\t\t\t\t\"Steam\"\t\t\"x\"\n\t\t\t}\n\t\t}\n\t}\n}\n"},
    {"BinaryJunk", "\x01\x02\"Registry\"\x00\xff{"},
};

class UnusableRegistry : public testing::TestWithParam<BadRegistry> {};

TEST_P(UnusableRegistry, TellsAndTouchesNothing) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, "");
  const std::string path = home.Registry(SteamInstallKind::Native);
  ::remove(path.c_str());
  const char* text = GetParam().text;
  if (text != nullptr && std::string(text) == "/") mkdir(path.c_str(), 0755);
  else if (text != nullptr) FakeHome::Write(path, text);
  const std::vector<std::string> namesBefore = FakeHome::Names(home.DotSteam(SteamInstallKind::Native));

  ProgramStandIn program({.installation = Only(home), .commands = HostCommands(false), .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_EQ(program.messages, std::vector<std::string>{Texts().writeFailedTitle});
  EXPECT_EQ(program.lastMessageText, CurrentLinuxTexts().writeFailedText) << "the Linux text names registry.vdf";
  EXPECT_FALSE(program.ended);
  if (text != nullptr && std::string(text) != "/") EXPECT_EQ(home.Read(path), std::string(text));
  EXPECT_EQ(FakeHome::Names(home.DotSteam(SteamInstallKind::Native)), namesBefore) << "a file left behind";
  EXPECT_TRUE(home.Log("start").empty());
}
INSTANTIATE_TEST_SUITE_P(Files, UnusableRegistry, testing::ValuesIn(kBadRegistries),
                         [](const testing::TestParamInfo<BadRegistry>& info) { return info.param.name; });

// Fails one system call of the replacement; a write fails half-way, after
// half the bytes went out.
class FailingFiles final : public FileOperations {
 public:
  enum class Call { Open, Write, Fchmod, Fsync, Close, Rename };
  explicit FailingFiles(Call call) : call_(call) {}
  int Open(const char* path, int flags, mode_t mode) override {
    return call_ == Call::Open ? Fail() : FileOperations::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (call_ != Call::Write) return FileOperations::Write(fd, data, size);
    if (wrote_) return Fail();
    wrote_ = true;
    return FileOperations::Write(fd, data, size / 2);
  }
  int Fchmod(int fd, mode_t mode) override {
    return call_ == Call::Fchmod ? Fail() : FileOperations::Fchmod(fd, mode);
  }
  int Fsync(int fd) override { return call_ == Call::Fsync ? Fail() : FileOperations::Fsync(fd); }
  int Close(int fd) override {
    const int closed = FileOperations::Close(fd);
    return call_ == Call::Close ? Fail() : closed;
  }
  int Rename(const char* from, const char* to) override {
    return call_ == Call::Rename ? Fail() : FileOperations::Rename(from, to);
  }

 private:
  static int Fail() {
    errno = EIO;
    return -1;
  }
  Call call_;
  bool wrote_ = false;
};

class WriteFailing : public testing::TestWithParam<FailingFiles::Call> {};

std::string CallName(const testing::TestParamInfo<FailingFiles::Call>& info) {
  constexpr const char* kNames[] = {"Open", "Write", "Fchmod", "Fsync", "Close", "Rename"};
  return kNames[static_cast<int>(info.param)];
}

TEST_P(WriteFailing, TellsAndLeavesTheFileAsItWas) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const std::string path = home.Registry(SteamInstallKind::Native);
  const std::vector<std::string> namesBefore = FakeHome::Names(home.DotSteam(SteamInstallKind::Native));
  FailingFiles files(GetParam());

  ProgramStandIn program(
      {.installation = Only(home), .commands = HostCommands(false), .fileOperations = &files, .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_EQ(program.messages, std::vector<std::string>{Texts().writeFailedTitle});
  EXPECT_FALSE(program.ended);
  EXPECT_EQ(home.Read(path), RegistryText("player_one"));
  EXPECT_EQ(FakeHome::Names(home.DotSteam(SteamInstallKind::Native)), namesBefore) << "the temporary file stayed";
  EXPECT_TRUE(home.Log("start").empty());
}
INSTANTIATE_TEST_SUITE_P(Calls, WriteFailing,
                         testing::Values(FailingFiles::Call::Open, FailingFiles::Call::Write,
                                         FailingFiles::Call::Fchmod, FailingFiles::Call::Fsync,
                                         FailingFiles::Call::Close, FailingFiles::Call::Rename),
                         CallName);

TEST(SwitchOnLinux, InsideAFlatpakEveryHostCommandGoesThroughFlatpakSpawn) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);

  ProgramStandIn program({.installation = installation,
                          .arguments = {"-silent"},
                          .commands = HostCommands(true),
                          .shutdownTimeoutMilliseconds = kWaitForSteamThatEnds,
                          .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(program.ended);
  EXPECT_FALSE(FakeHome::Alive(runningPid));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_two"));
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
  std::vector<std::string> spawned;
  for (const linux_test::LogLine& line : home.Log("flatpak-spawn")) spawned.push_back(line.fields[1]);
  // The look at the process (ps on the host) and the start; the shutdown
  // goes through Steam's pipe, which the sandbox shares with the host.
  const std::string steam = QORVIX_LINUX_FAKES_DIR "/steam";
  EXPECT_EQ(std::find(spawned.begin(), spawned.end(), "--host " + steam + " -shutdown"), spawned.end());
  EXPECT_EQ(home.ShutdownsHeard().size(), 1u);
  EXPECT_EQ(spawned.back(), "--host " + steam + " -silent");
  EXPECT_NE(std::find_if(spawned.begin(), spawned.end(),
                         [](const std::string& s) { return s.rfind("--host ps ", 0) == 0; }),
            spawned.end());
}

// Where the start command's program is found, in and out of a Flatpak: the
// host's PATH first, then the usual folders by full path (a Flatpak's host
// helper may lack /usr/games in its PATH), then a native Steam's steam.sh;
// nowhere: the start failed, and the user is told so.
struct StartPlace {
  const char* name;
  bool throughFlatpakSpawn;
  bool onPath;            // the stand-in `steam` on PATH
  bool inAFolder;         // a `steam` in one of the folders looked in after PATH
  bool steamSh;           // Steam's root has its steam.sh
  const char* startedBy;  // the program the start ran ("" : none)
};
void PrintTo(const StartPlace& c, std::ostream* os) { *os << c.name; }

class StartCommand : public testing::TestWithParam<StartPlace> {};

TEST_P(StartCommand, IsFoundByFullPathOrReportedMissing) {
  const StartPlace& c = GetParam();
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const SteamInstallation installation = Only(home);
  // A folder like /usr/games, off PATH, with a `steam` in it, and the root's
  // steam.sh: both hand on to the stand-in.
  const std::string games = home.path() + "/games";
  FakeHome::MakeFolders(games);
  const std::string launcher = "#!/bin/sh\nexec " QORVIX_LINUX_FAKES_DIR "/steam \"$@\"\n";
  if (c.inAFolder) {
    FakeHome::Write(games + "/steam", launcher);
    ASSERT_EQ(chmod((games + "/steam").c_str(), 0755), 0);
  }
  if (c.steamSh) {
    FakeHome::Write(installation.root + "/steam.sh", launcher);
    ASSERT_EQ(chmod((installation.root + "/steam.sh").c_str(), 0755), 0);
  }
  // flatpak-spawn must stay reachable: a folder holding only it.
  const std::string spawnOnly = home.path() + "/spawn";
  FakeHome::MakeFolders(spawnOnly);
  ASSERT_EQ(symlink(QORVIX_LINUX_FAKES_DIR "/flatpak-spawn", (spawnOnly + "/flatpak-spawn").c_str()), 0);
  home.Set("PATH", std::string(c.onPath ? QORVIX_LINUX_FAKES_DIR ":" : "") + spawnOnly + ":/usr/bin:/bin");

  ProgramStandIn program({.installation = installation,
                          .arguments = {"-silent"},
                          .commands = HostCommands(c.throughFlatpakSpawn),
                          .programFolders = {home.path() + "/none", games},
                          .gameMode = false});
  SwitchToSelectedAccount(program);

  // Saved before the start; a start command found nowhere is known before
  // anything is touched, and nothing is saved.
  const std::string startedBy = c.startedBy;
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)),
            RegistryText(startedBy.empty() ? "player_one" : "player_two"));
  if (startedBy.empty()) {
    EXPECT_EQ(program.messages, std::vector<std::string>{Texts().startFailedTitle});
    EXPECT_FALSE(program.ended);
    EXPECT_TRUE(home.Log("start").empty());
    return;
  }
  EXPECT_TRUE(program.messages.empty());
  EXPECT_TRUE(program.ended);
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 1; }));
  EXPECT_EQ(ArgumentsOf(home.Log("start").back()), std::vector<std::string>{"-silent"});
  if (c.throughFlatpakSpawn) {
    const std::string expected = startedBy == "steam.sh" ? installation.root + "/steam.sh"
                                 : startedBy == "folder" ? games + "/steam"
                                                         : QORVIX_LINUX_FAKES_DIR "/steam";
    EXPECT_EQ(home.Log("flatpak-spawn").back().fields[1], "--host " + expected + " -silent") << "by full path";
  }
}

const StartPlace kStartPlaces[] = {
    {"OnPath", false, true, true, true, "path"},
    {"InAFolderOffPath", false, false, true, true, "folder"},
    {"SteamShAlone", false, false, false, true, "steam.sh"},
    {"Nowhere", false, false, false, false, ""},
    {"HostOnPath", true, true, true, true, "path"},
    {"HostInAFolderOffPath", true, false, true, true, "folder"},
    {"HostSteamShAlone", true, false, false, true, "steam.sh"},
    {"HostNowhere", true, false, false, false, ""},
};
INSTANTIATE_TEST_SUITE_P(Places, StartCommand, testing::ValuesIn(kStartPlaces),
                         [](const testing::TestParamInfo<StartPlace>& info) { return info.param.name; });

// Inside a Flatpak, each host command of the switch failing or never
// answering, with its outcome. Steam (native) runs and would end when asked.
struct HostFailure {
  const char* name;
  const char* fails;  // the flatpak-spawn stand-in's patterns
  const char* hangs;
  bool shutdownSent;  // Steam got the request
  bool written;       // registry.vdf holds player_two
  bool ended;         // the program ended (Steam was started, as far as it can tell)
  enum { None, StillRunning, StartFailed } message = None;
};
void PrintTo(const HostFailure& c, std::ostream* os) { *os << c.name; }

class HostCommandFailing : public testing::TestWithParam<HostFailure> {};

TEST_P(HostCommandFailing, LeavesSteamAndItsAccountAloneOrSaysSo) {
  const HostFailure& c = GetParam();
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);
  home.Set("QORVIX_STANDIN_SPAWN_FAIL", c.fails);
  home.Set("QORVIX_STANDIN_SPAWN_HANG", c.hangs);

  ProgramStandIn program({.installation = installation,
                          .arguments = {"-silent"},
                          .commands = HostCommands(true),
                          .shutdownTimeoutMilliseconds = 1500,
                          // The stand-in's refusal comes at once, however loaded the machine.
                          .hostStartWatchMilliseconds = 5000,
                          .stateCommandTimeoutMilliseconds = 400,
                          .gameMode = false});
  SwitchToSelectedAccount(program);

  EXPECT_EQ(home.ShutdownsHeard().size(), c.shutdownSent ? 1u : 0u);
  EXPECT_TRUE(home.Log("shutdown-request").empty()) << "-shutdown went through a host command";
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)),
            RegistryText(c.written ? "player_two" : "player_one"));
  EXPECT_EQ(program.ended, c.ended);
  // A Steam that was never asked to end is not waited for on the user's word.
  EXPECT_EQ(program.slowQuestions, 0);
  switch (c.message) {
    case HostFailure::None: EXPECT_TRUE(program.messages.empty()); break;
    case HostFailure::StillRunning:
      EXPECT_EQ(program.messages, std::vector<std::string>{Texts().stillRunningTitle});
      break;
    case HostFailure::StartFailed:
      EXPECT_EQ(program.messages, std::vector<std::string>{Texts().startFailedTitle});
      break;
  }
  // The Steam started for player_two, so that it ends with the fake home.
  if (c.ended) EXPECT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
  if (!c.ended) {
    // Nothing started; a Steam that was not asked to end is left running.
    EXPECT_EQ(home.Log("start").size(), 1u);
    if (!c.shutdownSent) EXPECT_TRUE(FakeHome::Alive(runningPid));
  }
}

// Steam's state cannot be told: it may be running, and is told of.
const HostFailure kHostFailures[] = {
    {"StateFails", "ps *", "", false, false, false, HostFailure::StillRunning},
    {"StateTimesOut", "", "ps *", false, false, false, HostFailure::StillRunning},
    // The shutdown never goes through the host: a host that would refuse
    // `steam -shutdown` changes nothing, Steam hears it through its pipe.
    {"ShutdownNeedsNoHostCommand", "*/steam -shutdown", "", true, true, true, HostFailure::None},
    // The host cannot be asked where its programs are: the start cannot be
    // known to happen, so Steam is not asked to end and nothing is written.
    {"ProgramsCannotBeLookedFor", "sh -c *", "", false, false, false, HostFailure::StartFailed},
    // The program was found on the host, which then refuses to run it: the
    // start did not happen, and the user is told; the account stays saved
    // for the next start.
    {"StartRefusedAfterItWasFound", "*/steam -silent", "", true, true, false, HostFailure::StartFailed},
};
INSTANTIATE_TEST_SUITE_P(ThroughFlatpakSpawn, HostCommandFailing, testing::ValuesIn(kHostFailures),
                         [](const testing::TestParamInfo<HostFailure>& info) { return info.param.name; });

}  // namespace
#endif  // defined(__linux__)
