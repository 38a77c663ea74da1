// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Which Steam a switch asks to end, and how: the installation whose Steam
// runs now, asked through its steam.pipe only, so that asking can never
// start a Steam.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/display_language.h"
#include "steam/steam_process_linux.h"
#include "tests/linux_steam/fake_home.h"
#include "tests/linux_steam/program_stand_in.h"

namespace {

using linux_test::FakeHome;
using linux_test::Only;
using linux_test::ProgramStandIn;
using linux_test::RegistryText;
using linux_test::StartSteam;
using linux_test::WaitFor;

// What Steam's launcher does with `steam -shutdown` where no running client
// reads its pipe: it starts a Steam to pass the word on, and that one stays.
// The stand-in does so for every `-shutdown` with QORVIX_STANDIN_SHUTDOWN_STARTS.
struct LauncherCase {
  const char* name;
  SteamInstallKind kind;
  // The running client reads a pipe other than the one in its folder now (an
  // older client, or the pipe made anew): it cannot be asked.
  bool pipeUnread;
};
void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.name; }

class ShutdownThroughThePipe : public testing::TestWithParam<LauncherCase> {};

TEST_P(ShutdownThroughThePipe, NeverStartsASteam) {
  const LauncherCase& c = GetParam();
  FakeHome home;
  home.Install(c.kind, RegistryText("player_one"));
  home.Set("QORVIX_STANDIN_SHUTDOWN_STARTS", "1");
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);
  if (c.pipeUnread) {
    const std::string pipe = home.DotSteam(c.kind) + "/steam.pipe";
    ASSERT_EQ(::remove(pipe.c_str()), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  }

  ProgramStandIn program({.installation = installation,
                          .commands = HostCommands(false),
                          .shutdownTimeoutMilliseconds = 15000,
                          .gameMode = false,
                          .launchedFromSteam = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(home.Log("shutdown-request").empty());
  if (c.pipeUnread) {
    // Not asked, so not ended: told of as running, nothing written or started.
    EXPECT_EQ(program.messages, std::vector<std::string>{CurrentTexts().stillRunningTitle});
    EXPECT_TRUE(FakeHome::Alive(runningPid));
    EXPECT_EQ(home.Read(home.Registry(c.kind)), RegistryText("player_one"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(home.Log("start").size(), 1u) << "a Steam was started";
    return;
  }
  EXPECT_TRUE(program.messages.empty());
  EXPECT_TRUE(program.ended);
  EXPECT_FALSE(FakeHome::Alive(runningPid));
  EXPECT_EQ(home.Read(home.Registry(c.kind)), RegistryText("player_two"));
  // The running one, and the one started for player_two; no third.
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() >= 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(home.Log("start").size(), 2u) << "a Steam was started to pass -shutdown on";
  EXPECT_EQ(home.Log("start").back().fields[4], "player_two");
}

const LauncherCase kLauncherCases[] = {
    {"Native", SteamInstallKind::Native, false},
    {"Snap", SteamInstallKind::Snap, false},
    {"Flatpak", SteamInstallKind::Flatpak, false},
    {"NativeClientNotReadingItsPipe", SteamInstallKind::Native, true},
};
INSTANTIATE_TEST_SUITE_P(Kinds, ShutdownThroughThePipe, testing::ValuesIn(kLauncherCases),
                         [](const testing::TestParamInfo<LauncherCase>& info) { return info.param.name; });

// A native Steam running for days beside an idle Steam Flatpak used since:
// the running one is switched, the idle one left as it is and not started.
TEST(InstallationToSwitch, TheRunningSteamGoesAheadOfANewerIdleOne) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  home.Install(SteamInstallKind::Flatpak, RegistryText("player_one"));
  const HostCommands commands(false);
  std::vector<SteamInstallation> found = FindUserSteamInstallations();
  ASSERT_EQ(found.size(), 2u);
  const SteamInstallation native = found[0].kind == SteamInstallKind::Native ? found[0] : found[1];
  const int nativePid = StartSteam(native);
  const timespec daysAgo[2] = {{time(nullptr) - 3 * 86400, 0}, {time(nullptr) - 3 * 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, native.registryFile.c_str(), daysAgo, 0), 0);
  ASSERT_EQ(utimensat(AT_FDCWD, native.pidFile.c_str(), daysAgo, 0), 0);
  found = FindUserSteamInstallations();
  ASSERT_EQ(found[0].kind, SteamInstallKind::Flatpak) << "the idle Flatpak ran last by its files";

  const SteamInstallation* chosen = InstallationToSwitch(found, commands);
  ASSERT_NE(chosen, nullptr);
  ASSERT_EQ(chosen->kind, SteamInstallKind::Native);
  ProgramStandIn program({.installation = *chosen,
                          .commands = commands,
                          .shutdownTimeoutMilliseconds = 15000,
                          .gameMode = false,
                          .launchedFromSteam = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(program.ended);
  EXPECT_FALSE(FakeHome::Alive(nativePid));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_two"));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Flatpak)), RegistryText("player_one"));
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));
  EXPECT_TRUE(home.Log("flatpak").empty() || home.Log("flatpak").back().fields[1].rfind("run", 0) != 0)
      << "the idle Flatpak was started";
}

// None running: the one that ran last; none at all: none.
TEST(InstallationToSwitch, WithNoneRunningTheOneThatRanLast) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  home.Install(SteamInstallKind::Snap, RegistryText("player_one"));
  const timespec dayAgo[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, home.Registry(SteamInstallKind::Native).c_str(), dayAgo, 0), 0);
  const std::vector<SteamInstallation> found = FindUserSteamInstallations();
  const SteamInstallation* chosen = InstallationToSwitch(found, HostCommands(false));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->kind, SteamInstallKind::Snap);
  EXPECT_EQ(InstallationToSwitch({}, HostCommands(false)), nullptr);
}

}  // namespace
#endif  // defined(__linux__)
