// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Steam is looked at off the window's thread: a host whose `ps` takes three
// seconds to answer never keeps the window's events waiting for longer than
// a short turn, from the first look before Steam is asked to end to the last
// after it has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/linux_steam/fake_home.h"
#include "tests/linux_steam/program_stand_in.h"

namespace {

using linux_test::FakeHome;
using linux_test::Only;
using linux_test::ProgramStandIn;
using linux_test::RegistryText;
using linux_test::StartSteam;
using linux_test::WaitFor;
using Mark = ProgramStandIn::Mark;
using std::chrono::milliseconds;

TEST(SwitchBesideASlowHost, KeepsTheWindowsEventsFlowing) {
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);
  home.Set("QORVIX_STANDIN_SPAWN_SLOW", "ps *");

  ProgramStandIn program({.installation = installation,
                          .arguments = {"-silent"},
                          .commands = HostCommands(true),
                          .shutdownTimeoutMilliseconds = 30000,
                          .gameMode = false,
                          .launchedFromSteam = false});
  SwitchToSelectedAccount(program);

  EXPECT_TRUE(program.messages.empty());
  EXPECT_TRUE(program.ended);
  EXPECT_FALSE(FakeHome::Alive(runningPid));
  EXPECT_EQ(home.Read(home.Registry(SteamInstallKind::Native)), RegistryText("player_two"));
  ASSERT_TRUE(WaitFor([&] { return home.Log("start").size() == 2; }));

  // Within each look, the longest time the events waited, and the longest look.
  milliseconds longestGap{0}, longestLook{0};
  auto previous = program.looks.empty() ? std::chrono::steady_clock::now() : program.looks.front().second;
  auto begun = previous;
  int lookCount = 0;
  for (const auto& [mark, at] : program.looks) {
    if (mark == Mark::LookBegins) {
      begun = at;
      ++lookCount;
    } else {
      longestGap = std::max(longestGap, std::chrono::duration_cast<milliseconds>(at - previous));
    }
    if (mark == Mark::LookEnds)
      longestLook = std::max(longestLook, std::chrono::duration_cast<milliseconds>(at - begun));
    previous = at;
  }
  EXPECT_GE(lookCount, 3) << "before the end, during the wait, after it";
  EXPECT_GE(longestLook, milliseconds(2500)) << "the host's slow ps was not what was waited for";
  EXPECT_LT(longestGap, milliseconds(100)) << "the window's events waited that long";
}

}  // namespace
#endif  // defined(__linux__)
