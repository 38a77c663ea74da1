// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Running the host's commands: output, failures, detached starts, and the
// flatpak-spawn prefix inside a Flatpak.
#include "platform/host_command_linux.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/linux_steam/fake_home.h"

namespace {

using linux_test::FakeHome;
using linux_test::WaitFor;

TEST(HostCommands, OutputOnlyOfACommandThatSucceeds) {
  const HostCommands commands(false);
  EXPECT_EQ(commands.Output({"sh", "-c", "printf 'a b\\n'; echo err >&2"}, 5000), "a b\n");
  EXPECT_EQ(commands.Output({"sh", "-c", "echo partial; exit 3"}, 5000), std::nullopt);
  EXPECT_EQ(commands.Output({"qorvix-no-such-command"}, 5000), std::nullopt);
  EXPECT_EQ(commands.Output({}, 5000), std::nullopt);
  // A command that hangs is ended at the limit.
  EXPECT_EQ(commands.Output({"sleep", "30"}, 200), std::nullopt);
  EXPECT_TRUE(commands.Run({"true"}, 5000));
  EXPECT_FALSE(commands.Run({"false"}, 5000));
}

TEST(HostCommands, InsideAFlatpakThroughFlatpakSpawn) {
  EXPECT_EQ(HostCommands(true).HostArgv({"steam", "-silent"}),
            (std::vector<std::string>{"flatpak-spawn", "--host", "steam", "-silent"}));
  EXPECT_EQ(HostCommands(false).HostArgv({"steam"}), std::vector<std::string>{"steam"});
  FakeHome home;
  EXPECT_EQ(HostCommands(true).Output({"echo", "x"}, 5000), "x\n");
  ASSERT_EQ(home.Log("flatpak-spawn").size(), 1u);
  EXPECT_EQ(home.Log("flatpak-spawn")[0].fields[1], "--host echo x");
}

TEST(HostCommands, DetachedStartsAreNeitherWaitedForNorOurChildren) {
  FakeHome home;
  const HostCommands commands(false);
  EXPECT_FALSE(commands.StartDetached({"qorvix-no-such-command"}));
  EXPECT_FALSE(commands.StartDetached({}));
  const std::string marker = home.path() + "/started";
  ASSERT_TRUE(commands.StartDetached({"sh", "-c", "touch \"$0\"", marker}));
  EXPECT_TRUE(WaitFor([&] { return FakeHome::Read(marker).has_value(); }));
  // Nothing of ours is left to reap: the started program belongs to init.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

// Watched for a while: a program that fails within it was no start; one that
// succeeds or still runs was, and is neither waited for to its end nor left
// to us to reap.
TEST(HostCommands, AWatchedStartThatFailsAtOnceDidNotHappen) {
  FakeHome home;
  const HostCommands commands(false);
  EXPECT_FALSE(commands.StartDetached({"sh", "-c", "exit 3"}, 5000));
  EXPECT_FALSE(commands.StartDetached({"sh", "-c", "kill -9 $$"}, 5000));
  EXPECT_TRUE(commands.StartDetached({"sh", "-c", "exit 0"}, 5000));
  const std::string marker = home.path() + "/still-running";
  ASSERT_TRUE(commands.StartDetached({"sh", "-c", "sleep 2; touch \"$0\"", marker}, 100));
  EXPECT_FALSE(FakeHome::Read(marker).has_value()) << "waited for to its end";
  EXPECT_TRUE(WaitFor([&] { return FakeHome::Read(marker).has_value(); }));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
#endif  // defined(__linux__)
