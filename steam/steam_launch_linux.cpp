// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "steam/steam_launch_linux.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// Far more than any real chain of parents: a longer one is a cycle.
constexpr int kMostAncestors = 64;

// The name of Steam's process that starts and owns every game it launches.
constexpr std::string_view kReaper = "reaper";

}  // namespace

std::optional<ProcessStatus> ReadProcessStatus(int pid) {
  if (pid <= 0) return std::nullopt;
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // "pid (comm) state ppid ...": comm is at most 15 bytes, so the fields up to
  // the ppid fit easily.
  char buffer[512];
  ssize_t got;
  do {
    got = read(fd, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  close(fd);
  if (got <= 0) return std::nullopt;
  const std::string_view stat(buffer, static_cast<std::size_t>(got));
  // The name may hold blanks and parentheses itself: it ends at the last ')'.
  const std::size_t nameStart = stat.find('(');
  const std::size_t nameEnd = stat.rfind(')');
  if (nameStart == std::string_view::npos || nameEnd == std::string_view::npos || nameEnd < nameStart)
    return std::nullopt;
  std::string_view rest = stat.substr(nameEnd + 1);
  // " <state> <ppid> ..."
  if (rest.size() < 4 || rest[0] != ' ' || rest[2] != ' ') return std::nullopt;
  rest.remove_prefix(3);
  int parent = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parent);
  if (error != std::errc() || parent < 0 || (end != rest.data() + rest.size() && *end != ' ')) return std::nullopt;
  return ProcessStatus{std::string(stat.substr(nameStart + 1, nameEnd - nameStart - 1)), parent};
}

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
