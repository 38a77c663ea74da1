// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Steam's state on Linux from each of its sources (steam.pid, /proc, the
// host's ps through flatpak-spawn, flatpak ps), with processes of every kind
// in steam.pid's place: Steam, another program, another user's, a zombie, one
// under another name holding steam.pipe open. Run it as a user too (not only
// as root, which no permission stops): the rows that need that say so.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "steam/steam_client.h"
#include "steam/steam_process_linux.h"
#include "tests/linux_steam/fake_home.h"

namespace {

using linux_test::FakeHome;
using linux_test::RegistryText;
using linux_test::WaitFor;

// A process of ours, forked, named as Steam's helpers or Steam itself may be,
// ended and reaped when the test ends.
class Child {
 public:
  enum class Kind { Alive, Zombie, OtherUser };
  Child(const char* name, Kind kind, const std::string& pipe = {}) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_NAME, name);
      if (!pipe.empty()) (void)!open(pipe.c_str(), O_RDWR | O_NONBLOCK);
      if (kind == Kind::OtherUser) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(2);
        // Dumpable again, so that /proc shows the new owner and not root.
        prctl(PR_SET_DUMPABLE, 1);
      }
      if (kind == Kind::Zombie) _exit(0);
      (void)!write(ready[1], "r", 1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte;
    if (kind != Kind::Zombie) (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    if (kind == Kind::Zombie) {
      // Ended, not reaped: its stat says Z.
      WaitFor([&] { return State() == 'Z'; });
    }
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }

 private:
  char State() const {
    const std::string stat = FakeHome::Read("/proc/" + std::to_string(pid_) + "/stat").value_or("");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
  }
  pid_t pid_ = -1;
};

// What a row puts in place: steam.pid's content and the process it names.
struct Place {
  FakeHome& home;
  const SteamInstallation& installation;
  std::vector<std::unique_ptr<Child>>& children;

  std::string Pipe() const { return home.DotSteam(installation.kind) + "/steam.pipe"; }
  void PidFile(const std::string& text) const { FakeHome::Write(installation.pidFile, text); }
  void Names(const Child& child) const { PidFile(std::to_string(child.pid()) + "\n"); }
  const Child& Start(const char* name, Child::Kind kind, bool holdsPipe = false) const {
    if (holdsPipe) mkfifo(Pipe().c_str(), 0600);
    children.push_back(std::make_unique<Child>(name, kind, holdsPipe ? Pipe() : std::string()));
    Names(*children.back());
    return *children.back();
  }
  void SteamStandIn() const {
    ASSERT_TRUE(HostCommands(false).StartDetached(installation.startCommand));
    ASSERT_TRUE(WaitFor([&] { return FindRunningSteam(installation, HostCommands(false)) >= 0; }));
  }
};

enum class Through { Proc, Host };
struct StateCase {
  const char* name;
  SteamInstallKind kind;
  Through through;
  std::function<void(const Place&)> arrange;
  SteamState expected;
  const char* spawnFails = "";  // the flatpak-spawn stand-in's patterns
  const char* spawnHangs = "";
  bool asUserOnly = false;  // a permission that root passes
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kNative = SteamInstallKind::Native;
constexpr auto kFlatpak = SteamInstallKind::Flatpak;
constexpr auto NotRunning = SteamState::NotRunning;
constexpr auto Running = SteamState::Running;
constexpr auto Unknown = SteamState::Unknown;

// The same rows through /proc and through the host, where both can tell.
std::vector<StateCase> Cases() {
  using K = Child::Kind;
  std::vector<StateCase> cases;
  for (const Through through : {Through::Proc, Through::Host}) {
    const bool host = through == Through::Host;
    const auto add = [&](const char* name, std::function<void(const Place&)> arrange, SteamState expected) {
      cases.push_back({name, kNative, through, std::move(arrange), expected});
    };
    add(
        host ? "HostSteamRuns" : "SteamRuns", [](const Place& p) { p.SteamStandIn(); }, Running);
    add(
        host ? "HostNoPidFile" : "NoPidFile", [](const Place&) {}, NotRunning);
    add(
        host ? "HostPidFileOfJunk" : "PidFileOfJunk", [](const Place& p) { p.PidFile("steam\n"); }, NotRunning);
    add(
        host ? "HostNegativePid" : "NegativePid", [](const Place& p) { p.PidFile("-5\n"); }, NotRunning);
    // Beyond any pid, and beyond 32 bits: no number wraps into a live pid.
    add(
        host ? "HostPidOfElevenDigits" : "PidOfElevenDigits", [](const Place& p) { p.PidFile("99999999999\n"); },
        NotRunning);
    // A live process of this user's, not named steam and not holding the pipe.
    add(
        host ? "HostPidOfThisTest" : "PidOfThisTest",
        [](const Place& p) { p.PidFile(std::to_string(getpid()) + "\n"); }, NotRunning);
    add(
        host ? "HostPidNoProcessHas" : "PidNoProcessHas", [](const Place& p) { p.PidFile("4194304\n"); },
        NotRunning);
    add(
        host ? "HostPidTakenByAnotherProgram" : "PidTakenByAnotherProgram",
        [](const Place& p) { p.Start("bash", K::Alive); }, NotRunning);
    add(
        host ? "HostSteamZombie" : "SteamZombie", [](const Place& p) { p.Start("steam", K::Zombie); }, NotRunning);
    add(
        host ? "HostOtherNameHoldingThePipe" : "OtherNameHoldingThePipe",
        [](const Place& p) { p.Start("steam-runtime", K::Alive, true); }, Running);
    add(
        host ? "HostOtherNameWithoutThePipe" : "OtherNameWithoutThePipe",
        [](const Place& p) {
          mkfifo(p.Pipe().c_str(), 0600);
          p.Start("steam-runtime", K::Alive);
        },
        NotRunning);
    // Another user's program with Steam's name, in the pid of a Steam gone:
    // a child that gives up root, or init when this is no root.
    add(
        host ? "HostForeignOwner" : "ForeignOwner",
        [](const Place& p) {
          if (getuid() == 0) p.Start("steam", K::OtherUser);
          else p.PidFile("1\n");
        },
        NotRunning);
    add(
        host ? "HostPidFileIsAFolder" : "PidFileIsAFolder",
        [](const Place& p) { mkdir(p.installation.pidFile.c_str(), 0755); }, Unknown);
    // Opened without O_NONBLOCK, a FIFO would wait for a writer for ever.
    add(
        host ? "HostPidFileIsAFifo" : "PidFileIsAFifo",
        [](const Place& p) { mkfifo(p.installation.pidFile.c_str(), 0600); }, Unknown);
    cases.push_back({host ? "HostPidFileUnreadable" : "PidFileUnreadable", kNative, through,
                     [](const Place& p) {
                       p.SteamStandIn();
                       chmod(p.installation.pidFile.c_str(), 0);
                     },
                     Unknown, "", "", true});
  }
  // The host's answers that fail or never come.
  const auto steam = [](const Place& p) { p.SteamStandIn(); };
  const auto otherWithPipe = [](const Place& p) { p.Start("steam-runtime", Child::Kind::Alive, true); };
  cases.push_back({"HostPsFails", kNative, Through::Host, steam, Unknown, "ps *"});
  cases.push_back({"HostPsFailsWithoutASteam", kNative, Through::Host,
                   [](const Place& p) { p.PidFile("4194304\n"); }, Unknown, "ps *"});
  cases.push_back({"HostPsTimesOut", kNative, Through::Host, steam, Unknown, "", "ps *"});
  cases.push_back({"HostFileListFails", kNative, Through::Host, otherWithPipe, Unknown, "ls *"});
  cases.push_back({"HostFileListTimesOut", kNative, Through::Host, otherWithPipe, Unknown, "", "ls *"});
  // A Flatpak Steam: flatpak ps decides.
  cases.push_back({"FlatpakNotRunning", kFlatpak, Through::Proc, [](const Place&) {}, NotRunning});
  cases.push_back({"FlatpakRuns", kFlatpak, Through::Host, steam, Running});
  cases.push_back({"FlatpakPsFails", kFlatpak, Through::Host, steam, Unknown, "flatpak ps *"});
  cases.push_back({"FlatpakPsTimesOut", kFlatpak, Through::Host, [](const Place&) {}, Unknown, "", "flatpak ps *"});
  // Rows of Steam's application that outlive its client (helpers, games in
  // sandboxes of their own): the client is the pipe's reader.
  const auto helperRow = [](const Place& p) { p.home.Set("QORVIX_STANDIN_FLATPAK_HELPER", "1"); };
  cases.push_back({"FlatpakHelperRowAndAPipeNobodyReads", kFlatpak, Through::Host,
                   [=](const Place& p) {
                     helperRow(p);
                     mkfifo(p.Pipe().c_str(), 0600);
                   },
                   NotRunning});
  cases.push_back({"FlatpakHelperRowWithoutAPipe", kFlatpak, Through::Host, helperRow, Unknown});
  cases.push_back({"FlatpakHelperRowAndAFileForAPipe", kFlatpak, Through::Host,
                   [=](const Place& p) {
                     helperRow(p);
                     FakeHome::Write(p.Pipe(), "");
                   },
                   Unknown});
  // flatpak ps under another $XDG_RUNTIME_DIR lists nothing: the client
  // reading its pipe still runs.
  cases.push_back({"FlatpakClientReadingWithoutARow", kFlatpak, Through::Host,
                   [=](const Place& p) {
                     p.SteamStandIn();
                     p.home.Set("QORVIX_STANDIN_FLATPAK_NO_ROWS", "1");
                   },
                   Running});
  cases.push_back({"FlatpakNoRowAndAPipeNobodyReads", kFlatpak, Through::Host,
                   [](const Place& p) {
                     p.home.Set("QORVIX_STANDIN_FLATPAK_NO_ROWS", "1");
                     mkfifo(p.Pipe().c_str(), 0600);
                   },
                   NotRunning});
  cases.push_back({"FlatpakHelperRowAndTheClientRunning", kFlatpak, Through::Host,
                   [=](const Place& p) {
                     helperRow(p);
                     p.SteamStandIn();
                   },
                   Running});
  return cases;
}

class SteamStateOnLinux : public testing::TestWithParam<StateCase> {};

TEST_P(SteamStateOnLinux, IsToldFromEachSource) {
  const StateCase& c = GetParam();
  FakeHome home;
  home.Install(c.kind, RegistryText("x"));
  const SteamInstallation installation = FindUserSteamInstallations().at(0);
  std::vector<std::unique_ptr<Child>> children;
  c.arrange(Place{home, installation, children});
  home.Set("QORVIX_STANDIN_SPAWN_FAIL", c.spawnFails);
  home.Set("QORVIX_STANDIN_SPAWN_HANG", c.spawnHangs);

  // A host that never answers is given up on at the limit (short here).
  const bool hangs = *c.spawnHangs != '\0';
  const auto started = std::chrono::steady_clock::now();
  const auto look = [&] {
    return FindRunningSteam(installation, HostCommands(c.through == Through::Host),
                            hangs ? 400 : kSteamStateCommandMilliseconds);
  };
  // Root reads any file: a row about a permission looks as nobody, the
  // folders open to it (its steam.pid is still this test's, unreadable).
  if (c.asUserOnly) ASSERT_EQ(chmod(home.path().c_str(), 0755), 0);
  const std::int32_t found = c.asUserOnly ? linux_test::AsOrdinaryUser(look) : look();
  ASSERT_NE(found, -1000) << "could not look as nobody";
  EXPECT_EQ(SteamStateOfProcessId(found), c.expected) << found;
  if (hangs) EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

INSTANTIATE_TEST_SUITE_P(Sources, SteamStateOnLinux, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(FindRunningSteam, AStaleSteamPidIsNoSteam) {
  FakeHome home;
  home.Install(kNative, RegistryText("x"));
  const SteamInstallation installation = FindUserSteamInstallations().at(0);
  const HostCommands commands(false);
  ASSERT_TRUE(commands.StartDetached({"steam"}));
  int pid = kNoProcess;
  ASSERT_TRUE(WaitFor([&] { return (pid = FindRunningSteam(installation, commands)) > 0; }));
  EXPECT_EQ(FakeHome::Read(installation.pidFile), std::to_string(pid) + "\n");
  kill(pid, SIGKILL);
  EXPECT_TRUE(WaitFor([&] { return FindRunningSteam(installation, commands) == kNoProcess; }))
      << "ended (a stale steam.pid stays behind)";
}

}  // namespace
#endif  // defined(__linux__)
