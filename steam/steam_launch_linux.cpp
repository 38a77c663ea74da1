// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "steam/steam_launch_linux.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace {

// Far more than any real chain of parents: a longer one is a cycle.
constexpr int kMostAncestors = 64;

// The name of Steam's process that starts and owns every game it launches.
constexpr std::string_view kReaper = "reaper";

}  // namespace

bool HasSteamLaunchEnvironment(const EnvironmentReader& read) {
  for (const char* name : {"SteamGameId", "SteamAppId"}) {
    const char* value = read ? read(name) : std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

bool HasReaperAncestor(int pid, const ProcessStatusReader& read) {
  const auto status = [&](int of) { return read ? read(of) : ReadProcessStatus(of); };
  const std::optional<ProcessStatus> self = status(pid);
  if (!self) return false;
  int parent = self->parentPid;
  int child = pid;
  for (int step = 0; step < kMostAncestors && parent > 1 && parent != child; ++step) {
    const std::optional<ProcessStatus> entry = status(parent);
    // An entry that cannot be read says nothing: not "under Steam".
    if (!entry) return false;
    if (entry->name == kReaper) return true;
    child = parent;
    parent = entry->parentPid;
  }
  return false;
}

bool IsLaunchedFromSteam() { return HasSteamLaunchEnvironment() || HasReaperAncestor(getpid()); }
#endif  // defined(__linux__)
