// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "platform/steam_process_linux.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/file_replace_linux.h"

namespace {

constexpr char kSteamProgram[] = "steam";
constexpr char kFlatpakApp[] = "com.valvesoftware.Steam";
constexpr unsigned kCommandTimeoutMilliseconds = 5000;

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The pid steam.pid names: a positive decimal number and nothing else.
std::int32_t PidOfFile(const std::string& pidFile) {
  const std::optional<std::string> text = ReadWholeFile(pidFile, 64);
  if (!text) return kSteamNotRunning;
  const std::string digits = Trimmed(*text);
  if (digits.empty() || digits.size() > 9) return kSteamNotRunning;
  std::int32_t pid = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return kSteamNotRunning;
    pid = pid * 10 + (c - '0');
  }
  return pid > 0 ? pid : kSteamNotRunning;
}

std::string BaseName(std::string path) {
  constexpr std::string_view kDeleted = " (deleted)";  // the program was replaced by an update
  if (path.size() > kDeleted.size() && path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    path.resize(path.size() - kDeleted.size());
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether /proc/<pid> is a live process of this user whose program is Steam.
bool IsOwnSteamProcess(std::int32_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  struct stat info {};
  if (stat(proc.c_str(), &info) != 0 || info.st_uid != getuid()) return false;
  // A zombie has ended already; its name stays until it is reaped.
  if (const std::optional<std::string> stat = ReadWholeFile(proc + "/stat", 4096)) {
    const std::size_t close = stat->rfind(')');
    if (close != std::string::npos && close + 2 < stat->size() && (*stat)[close + 2] == 'Z') return false;
  }
  if (const std::optional<std::string> comm = ReadWholeFile(proc + "/comm", 64))
    if (Trimmed(*comm) == kSteamProgram) return true;
  char target[PATH_MAX];
  const ssize_t length = readlink((proc + "/exe").c_str(), target, sizeof target - 1);
  return length > 0 && BaseName(std::string(target, static_cast<std::size_t>(length))) == kSteamProgram;
}

// The same, asked of the host (inside a Flatpak sandbox /proc shows only the
// sandbox): `ps` prints the owner's uid and the program's name.
std::int32_t HostSteamProcess(std::int32_t pid, const HostCommands& commands) {
  const std::optional<std::string> row =
      commands.Output({"ps", "-o", "uid=", "-o", "comm=", "-p", std::to_string(pid)}, kCommandTimeoutMilliseconds);
  // ps exits non-zero when no such process exists.
  if (!row) return kSteamNotRunning;
  const std::string fields = Trimmed(*row);
  const std::size_t gap = fields.find_first_of(" \t");
  if (gap == std::string::npos) return kSteamRunningUnknown;
  const std::string uid = fields.substr(0, gap);
  const std::string name = Trimmed(std::string_view(fields).substr(gap));
  return uid == std::to_string(getuid()) && name == kSteamProgram ? pid : kSteamNotRunning;
}

// flatpak ps lists this user's running sandboxes: the Steam one's wrapper pid.
std::int32_t FlatpakSteamProcess(const HostCommands& commands) {
  const std::optional<std::string> table =
      commands.Output({"flatpak", "ps", "--columns=application,pid"}, kCommandTimeoutMilliseconds);
  if (!table) return kSteamRunningUnknown;
  std::string_view rest = *table;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string line = Trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t gap = line.find_first_of(" \t");
    if (line.substr(0, gap) != kFlatpakApp) continue;
    const std::string pid = gap == std::string::npos ? std::string() : Trimmed(std::string_view(line).substr(gap));
    const long number = std::strtol(pid.c_str(), nullptr, 10);
    // Running, even where the pid column cannot be read.
    return number > 0 && number < INT32_MAX ? static_cast<std::int32_t>(number) : 0;
  }
  return kSteamNotRunning;
}

}  // namespace

std::int32_t FindRunningSteam(const SteamInstallation& installation, const HostCommands& commands) {
  if (installation.kind == SteamInstallKind::Flatpak) return FlatpakSteamProcess(commands);
  const std::int32_t pid = PidOfFile(installation.pidFile);
  if (pid == kSteamNotRunning) return kSteamNotRunning;
  if (commands.ThroughFlatpakSpawn()) return HostSteamProcess(pid, commands);
  return IsOwnSteamProcess(pid) ? pid : kSteamNotRunning;
}
#endif  // defined(__linux__)
