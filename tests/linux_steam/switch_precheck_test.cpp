// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// A switch that cannot finish is known before Steam is asked to end: with a
// registry.vdf the save would refuse, or a start command found nowhere, the
// running Steam is left running and untouched, and the user is told what the
// failure after its end would have told.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ftw.h>
#include <string>
#include <vector>

#include "platform/display_language_linux.h"
#include "tests/linux_steam/fake_home.h"
#include "tests/linux_steam/program_stand_in.h"

namespace {

using linux_test::FakeHome;
using linux_test::Only;
using linux_test::ProgramStandIn;
using linux_test::RegistryText;
using linux_test::StartSteam;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 65533;

const std::string kNoSteamBlock = "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t}\n\t}\n}\n";

enum class Told { WriteFailed, StartFailed };

struct Blocker {
  const char* name;
  SteamInstallKind kind;
  std::string registry;  // registry.vdf as installed
  // Done once Steam runs: what makes the switch impossible.
  void (*arrange)(FakeHome& home, SteamInstallKind kind);
  Told told;
  // Run as root, the folder keeps its mode in the test's view (restored so
  // that the fake home can be removed).
  bool folderReadOnly = false;
};
void PrintTo(const Blocker& c, std::ostream* os) { *os << c.name; }

class SwitchThatCannotFinish : public testing::TestWithParam<Blocker> {};

TEST_P(SwitchThatCannotFinish, LeavesSteamRunningAndUntouched) {
  const Blocker& c = GetParam();
  FakeHome home;
  home.Install(c.kind, c.registry);
  const SteamInstallation installation = Only(home);
  const int runningPid = StartSteam(installation);
  ASSERT_GE(runningPid, 0);
  c.arrange(home, c.kind);
  const std::string folder = home.DotSteam(c.kind);
  const std::vector<std::string> namesBefore = FakeHome::Names(folder);
  struct stat before {};
  ASSERT_EQ(stat(home.Registry(c.kind).c_str(), &before), 0);

  ProgramStandIn program({.installation = installation,
                          .commands = HostCommands(false),
                          .programFolders = {},
                          .shutdownTimeoutMilliseconds = 15000,
                          .gameMode = false,
                          .launchedFromSteam = false});
  SwitchToSelectedAccount(program);
  if (c.folderReadOnly) chmod(folder.c_str(), 0755);

  const UiTexts& texts = CurrentTexts();
  if (c.told == Told::WriteFailed) {
    EXPECT_EQ(program.messages, std::vector<std::string>{texts.writeFailedTitle});
    EXPECT_EQ(program.lastMessageText, CurrentLinuxTexts().writeFailedText);
  } else {
    EXPECT_EQ(program.messages, std::vector<std::string>{texts.startFailedTitle});
    EXPECT_EQ(program.lastMessageText, texts.startFailedText);
  }
  EXPECT_FALSE(program.ended);
  // Steam was never asked to end, nor started again; its file is as it was.
  EXPECT_TRUE(home.ShutdownsHeard().empty());
  EXPECT_TRUE(FakeHome::Alive(runningPid));
  EXPECT_EQ(home.Log("start").size(), 1u);
  EXPECT_EQ(home.Read(home.Registry(c.kind)), c.registry);
  struct stat after {};
  ASSERT_EQ(stat(home.Registry(c.kind).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "registry.vdf was replaced";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(FakeHome::Names(folder), namesBefore) << "a file left behind";
}

const Blocker kBlockers[] = {
    // Made read-only by its user, to keep Steam's own sign-in.
    {"ReadOnlyRegistry", SteamInstallKind::Native, RegistryText("player_one"),
     [](FakeHome& home, SteamInstallKind kind) { chmod(home.Registry(kind).c_str(), 0444); }, Told::WriteFailed},
    {"FlatpakReadOnlyRegistry", SteamInstallKind::Flatpak, RegistryText("player_one"),
     [](FakeHome& home, SteamInstallKind kind) { chmod(home.Registry(kind).c_str(), 0444); }, Told::WriteFailed},
    // The other name would keep the old text.
    {"HardLinkedRegistry", SteamInstallKind::Native, RegistryText("player_one"),
     [](FakeHome& home, SteamInstallKind kind) {
       link(home.Registry(kind).c_str(), (home.path() + "/registry-backup.vdf").c_str());
     },
     Told::WriteFailed},
    // No new file can be made beside it.
    {"ReadOnlySteamFolder", SteamInstallKind::Native, RegistryText("player_one"),
     [](FakeHome& home, SteamInstallKind kind) { chmod(home.DotSteam(kind).c_str(), 0555); }, Told::WriteFailed,
     true},
    {"RegistryWithoutSteamsBlock", SteamInstallKind::Native, kNoSteamBlock, [](FakeHome&, SteamInstallKind) {},
     Told::WriteFailed},
    // Neither `steam` on PATH nor in a folder looked in, nor the root's
    // steam.sh: Steam could not be started again.
    {"StartCommandNowhere", SteamInstallKind::Native, RegistryText("player_one"),
     [](FakeHome& home, SteamInstallKind) { home.Set("PATH", "/usr/bin:/bin"); }, Told::StartFailed},
    {"SnapStartCommandNowhere", SteamInstallKind::Snap, RegistryText("player_one"),
     [](FakeHome& home, SteamInstallKind) { home.Set("PATH", "/usr/bin:/bin"); }, Told::StartFailed},
};
INSTANTIATE_TEST_SUITE_P(Blockers, SwitchThatCannotFinish, testing::ValuesIn(kBlockers),
                         [](const testing::TestParamInfo<Blocker>& info) { return info.param.name; });

// Another user's registry.vdf, which anyone may write: root may replace it
// (keeping its owner), so the switch runs as Steam's user, in a child that
// drops to nobody, with the fake home that user's and Steam started by it.
// The child's exit code says what it was told: 0 the write-failed text,
// 1 anything else, 2 it could not become nobody.
TEST(SwitchThatCannotFinish, AnotherUsersRegistryLeavesSteamRunning) {
  if (geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
  FakeHome home;
  home.Install(SteamInstallKind::Native, RegistryText("player_one"));
  const std::string registry = home.Registry(SteamInstallKind::Native);
  // The stand-in Steam from a folder of the home's, which nobody can reach
  // wherever the build lies.
  const std::string bin = home.path() + "/bin";
  FakeHome::MakeFolders(bin);
  FakeHome::Write(bin + "/steam", FakeHome::Read(QORVIX_LINUX_FAKES_DIR "/steam").value_or(""));
  ASSERT_EQ(chmod((bin + "/steam").c_str(), 0755), 0);
  home.Set("PATH", bin + ":/usr/bin:/bin");
  nftw(
      home.path().c_str(),
      [](const char* p, const struct stat*, int, FTW*) { return lchown(p, kNobody, kNobody) == 0 ? 0 : 1; }, 16,
      FTW_PHYS);
  ASSERT_EQ(chown(registry.c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(chmod(registry.c_str(), 0666), 0);

  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const std::vector<SteamInstallation> found = FindUserSteamInstallations();
    if (found.size() != 1) _exit(1);
    const HostCommands commands(false);
    if (!commands.StartDetached(found.front().startCommand)) _exit(1);
    if (!linux_test::WaitFor([&] { return FindRunningSteam(found.front(), commands) >= 0; })) _exit(1);
    ProgramStandIn program({.installation = found.front(),
                            .commands = commands,
                            .shutdownTimeoutMilliseconds = 15000,
                            .gameMode = false,
                            .launchedFromSteam = false});
    SwitchToSelectedAccount(program);
    const bool told = program.messages == std::vector<std::string>{CurrentTexts().writeFailedTitle} &&
                      program.lastMessageText == CurrentLinuxTexts().writeFailedText && !program.ended;
    _exit(told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 2) << "could not become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "not told that registry.vdf cannot be written";
  ASSERT_EQ(home.Log("start").size(), 1u);
  EXPECT_TRUE(FakeHome::Alive(linux_test::PidOf(home.Log("start").front())));
  EXPECT_TRUE(home.ShutdownsHeard().empty());
  EXPECT_EQ(home.Read(registry), RegistryText("player_one"));
}

}  // namespace
#endif  // defined(__linux__)
