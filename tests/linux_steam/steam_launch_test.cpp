// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Whether Steam started Qorvix: Steam's launch environment, and a `reaper`
// among the ancestors, from fakes and from the real /proc.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "steam/steam_launch_linux.h"

namespace {

// Each case is set in this process's environment, which the program reads
// (no reader given), and given to a reader as well.
TEST(SteamLaunch, FromTheEnvironment) {
  struct Case {
    const char* gameId;
    const char* appId;
    bool launched;
  };
  const Case cases[] = {
      {"15040202329267634176", "0", true},  // a non-Steam game: its shortcut's id, app 0
      {"570", "570", true},                 // a game of Steam's own
      {"15040202329267634176", nullptr, true},
      {nullptr, "0", true},
      {"", "", false},  // emptied by a launcher: not Steam's
      {"", nullptr, false},
      {nullptr, nullptr, false},
  };
  const char* names[] = {"SteamGameId", "SteamAppId"};
  std::optional<std::string> saved[2];
  for (int i = 0; i < 2; ++i)
    if (const char* value = getenv(names[i])) saved[i] = value;
  for (const Case& c : cases) {
    const char* values[] = {c.gameId, c.appId};
    for (int i = 0; i < 2; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    const auto read = [&](const char* name) -> const char* {
      for (int i = 0; i < 2; ++i)
        if (std::string(name) == names[i]) return values[i];
      return nullptr;
    };
    const std::string trace = std::string(c.gameId ? c.gameId : "-") + " " + (c.appId ? c.appId : "-");
    EXPECT_EQ(HasSteamLaunchEnvironment(), c.launched) << "environment: " << trace;
    EXPECT_EQ(HasSteamLaunchEnvironment(read), c.launched) << "reader: " << trace;
  }
  for (int i = 0; i < 2; ++i) {
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    else unsetenv(names[i]);
  }
}

// Chains of processes from pid 100 up; a pid missing from the table cannot be
// read.
TEST(SteamLaunch, ReaperAmongTheAncestors) {
  using Tree = std::map<int, ProcessStatus>;
  struct Case {
    const char* name;
    Tree tree;
    bool launched;
  };
  const Case cases[] = {
      {"ParentIsReaper",
       {{100, {"qorvix", 90}}, {90, {"reaper", 80}}, {80, {"steam", 1}}, {1, {"systemd", 0}}},
       true},
      // Steam's launch: reaper, then steam-launch-wrapper, then the tool.
      {"ReaperFurtherUp",
       {{100, {"qorvix", 95}}, {95, {"steam-launch-wr", 90}}, {90, {"reaper", 80}}, {80, {"steam", 1}}},
       true},
      {"DesktopLaunch",
       {{100, {"qorvix", 90}}, {90, {"plasmashell", 80}}, {80, {"systemd", 1}}, {1, {"systemd", 0}}},
       false},
      {"ItselfNamedReaper", {{100, {"reaper", 90}}, {90, {"bash", 1}}}, false},
      {"ReaperInALongerName", {{100, {"qorvix", 90}}, {90, {"reaper2", 80}}, {80, {"Reaper", 1}}}, false},
      // The walk stops at init: what pid 1 is called does not count.
      {"InitNamedReaper", {{100, {"qorvix", 1}}, {1, {"reaper", 0}}}, false},
      {"UnreadableParent", {{100, {"qorvix", 90}}, {80, {"reaper", 1}}}, false},
      {"UnreadableBeforeReaper", {{100, {"qorvix", 90}}, {90, {"bash", 80}}, {70, {"reaper", 1}}}, false},
      {"UnreadableSelf", {{90, {"reaper", 1}}}, false},
      {"OwnParent", {{100, {"qorvix", 90}}, {90, {"bash", 90}}}, false},
      {"Cycle", {{100, {"qorvix", 90}}, {90, {"bash", 80}}, {80, {"sh", 90}}}, false},
      {"CycleThenReaper", {{100, {"qorvix", 90}}, {90, {"bash", 80}}, {80, {"reaper", 90}}}, true},
  };
  for (const Case& c : cases) {
    int reads = 0;
    const ProcessStatusReader read = [&](int pid) -> std::optional<ProcessStatus> {
      ++reads;
      const auto found = c.tree.find(pid);
      if (found == c.tree.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(HasReaperAncestor(100, read), c.launched) << c.name;
    EXPECT_LE(reads, 70) << c.name << ": the walk is bounded";
  }
}

TEST(SteamLaunch, ReadsTheRealProcessStatus) {
  const std::optional<ProcessStatus> self = ReadProcessStatus(getpid());
  ASSERT_TRUE(self);
  EXPECT_EQ(self->parentPid, getppid());
  for (int pid : {0, -1, INT_MAX}) EXPECT_FALSE(ReadProcessStatus(pid)) << pid;

  // A name with blanks and parentheses, as the kernel shows it in stat.
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    prctl(PR_SET_NAME, "a) (b c");
    char byte = 0;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    _exit(read(release[0], &byte, 1) == 1 ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const std::optional<ProcessStatus> named = ReadProcessStatus(child);
  EXPECT_EQ(write(release[1], &byte, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->name, "a) (b c");
  EXPECT_EQ(named->parentPid, getpid());
}

// The real detection (IsLaunchedFromSteam, /proc and this environment) run
// in a child of a process named `parentName`, as Steam's reaper runs what it
// launches, without Steam's variables: 1 when it says "under Steam", 0 when
// not, another value when the children failed.
int DetectedBelowAParentNamed(const char* parentName) {
  const pid_t parent = fork();
  if (parent < 0) return -1;
  if (parent == 0) {
    prctl(PR_SET_NAME, parentName);
    const pid_t child = fork();
    if (child == 0) {
      unsetenv("SteamGameId");
      unsetenv("SteamAppId");
      _exit(IsLaunchedFromSteam() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) _exit(3);
    _exit(WEXITSTATUS(status));
  }
  int status = 0;
  if (waitpid(parent, &status, 0) != parent || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(SteamLaunch, RealDetectionSeesAReaperParent) {
  EXPECT_EQ(DetectedBelowAParentNamed("reaper"), 1);
  EXPECT_EQ(DetectedBelowAParentNamed("not-reaper"), 0);
}

}  // namespace
#endif  // defined(__linux__)
