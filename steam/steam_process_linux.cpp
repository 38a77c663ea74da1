// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "steam/steam_process_linux.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/process_status_linux.h"
#include "steam/steam_pipe_linux.h"
#include "platform/whole_file_linux.h"

namespace {

constexpr char kSteamProgram[] = "steam";
constexpr char kFlatpakApp[] = "com.valvesoftware.Steam";

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The first blank-separated field of `text`, taken off it.
std::string TakeField(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  std::size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  const std::string field(text.substr(0, end));
  text.remove_prefix(end);
  return field;
}

// A positive decimal number of at most nine digits and nothing else; 0 when
// the text is none.
std::int32_t PidOfText(std::string_view text) {
  const std::string digits = Trimmed(text);
  if (digits.empty() || digits.size() > 9) return 0;
  std::int32_t pid = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

std::string BaseName(std::string path) {
  constexpr std::string_view kDeleted = " (deleted)";  // the program was replaced by an update
  if (path.size() > kDeleted.size() && path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    path.resize(path.size() - kDeleted.size());
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether one of the process's open files is `pipe`; kProcessUnknown
// when its files cannot be listed.
std::int32_t HoldsPipe(const std::string& proc, const std::string& pipe) {
  DIR* fds = opendir((proc + "/fd").c_str());
  if (!fds) return errno == ENOENT ? kNoProcess : kProcessUnknown;
  bool holds = false;
  while (const dirent* entry = readdir(fds)) {
    char target[PATH_MAX];
    const ssize_t length = readlinkat(dirfd(fds), entry->d_name, target, sizeof target - 1);
    if (length > 0 && std::string_view(target, static_cast<std::size_t>(length)) == pipe) holds = true;
  }
  closedir(fds);
  return holds ? 1 : kNoProcess;
}

// What /proc/<pid> says: Steam of this user's (the pid), not Steam, or
// cannot be told.
std::int32_t OwnSteamProcess(std::int32_t pid, const std::string& pipe) {
  const std::string proc = "/proc/" + std::to_string(pid);
  struct stat info {};
  if (stat(proc.c_str(), &info) != 0) return errno == ENOENT ? kNoProcess : kProcessUnknown;
  // Another user's program has taken the pid since.
  if (info.st_uid != getuid()) return kNoProcess;
  bool gone = false;
  const std::optional<ProcessStatus> status = ReadProcessStatus(pid, &gone);
  if (gone) return kNoProcess;  // ended meanwhile
  if (!status) return kProcessUnknown;
  // A zombie has ended already; its name stays until it is reaped.
  if (status->state == 'Z') return kNoProcess;
  const FileContents comm = ReadWholeFile(proc + "/comm", 64);
  if (comm.status == FileStatus::Read && Trimmed(comm.bytes) == kSteamProgram) return pid;
  char target[PATH_MAX];
  const ssize_t length = readlink((proc + "/exe").c_str(), target, sizeof target - 1);
  if (length > 0 && BaseName(std::string(target, static_cast<std::size_t>(length))) == kSteamProgram) return pid;
  const std::int32_t holds = HoldsPipe(proc, pipe);
  if (holds > 0) return pid;
  // Neither name nor pipe: not Steam, unless its name could not be read.
  return holds == kNoProcess && comm.status == FileStatus::Read ? kNoProcess : kProcessUnknown;
}

// The same, asked of the host (inside a Flatpak sandbox /proc shows only the
// sandbox). `ps` lists pid 1 as well, which is always there: a listing
// without it is no answer.
std::int32_t HostSteamProcess(std::int32_t pid, const std::string& pipe, const HostCommands& commands,
                              unsigned timeoutMilliseconds) {
  const std::optional<std::string> rows = commands.Output(
      {"ps", "-o", "pid=", "-o", "uid=", "-o", "stat=", "-o", "comm=", "-p", "1," + std::to_string(pid)},
      timeoutMilliseconds);
  if (!rows) return kProcessUnknown;
  bool sawInit = false;
  std::int32_t found = kNoProcess;
  bool other = false;  // alive, this user's, under another name
  std::string_view rest = *rows;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::int32_t rowPid = PidOfText(TakeField(line));
    if (rowPid == 1) sawInit = true;
    if (rowPid != pid) continue;
    const std::string uid = TakeField(line);
    const std::string state = TakeField(line);
    const std::string name = Trimmed(line);
    if (uid != std::to_string(getuid()) || state.empty() || state[0] == 'Z') continue;
    if (name == kSteamProgram) found = pid;
    else other = true;
  }
  if (!sawInit) return kProcessUnknown;
  if (found >= 0 || !other) return found;
  // Steam under another name holds its pipe open.
  const std::optional<std::string> files =
      commands.Output({"ls", "-l", "/proc/" + std::to_string(pid) + "/fd"}, timeoutMilliseconds);
  if (!files) return kProcessUnknown;
  const std::string arrow = " -> " + pipe;
  for (std::size_t at = files->find(arrow); at != std::string::npos; at = files->find(arrow, at + 1)) {
    const std::size_t after = at + arrow.size();
    if (after == files->size() || (*files)[after] == '\n') return pid;
  }
  return kNoProcess;
}

// flatpak ps lists this user's running sandboxes, by application; the
// client's instance is one of Steam's rows, but its helpers and the games it
// starts in sandboxes of their own are listed under the same application and
// can outlive it. The client itself is the process that reads steam.pipe
// (host and sandbox share the file), so the pipe decides once a row is seen.
// The pid: the first Steam row's child-pid (host pid of its sandbox's first
// process), 0 when that column cannot be read.
std::int32_t FlatpakSteamProcess(const std::string& pipe, const HostCommands& commands,
                                 unsigned timeoutMilliseconds) {
  const std::optional<std::string> table =
      commands.Output({"flatpak", "ps", "--columns=application,child-pid"}, timeoutMilliseconds);
  if (!table) return kProcessUnknown;
  std::int32_t firstRow = kNoProcess;
  std::string_view rest = *table;
  while (!rest.empty() && firstRow == kNoProcess) {
    const std::size_t end = rest.find('\n');
    const std::string line = Trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t gap = line.find_first_of(" \t");
    if (line.substr(0, gap) != kFlatpakApp) continue;
    const std::string pid = gap == std::string::npos ? std::string() : Trimmed(std::string_view(line).substr(gap));
    const long number = std::strtol(pid.c_str(), nullptr, 10);
    firstRow = number > 0 && number < INT32_MAX ? static_cast<std::int32_t>(number) : 0;
  }
  // No row of Steam's: flatpak ps lists only the sandboxes of its own
  // $XDG_RUNTIME_DIR (another or none lists nothing), so a client reading
  // the pipe still runs, its pid unknown.
  if (firstRow == kNoProcess) return SteamPipeReaderAt(pipe) == SteamPipeReader::Reading ? 0 : kNoProcess;
  switch (SteamPipeReaderAt(pipe)) {
    case SteamPipeReader::Reading: return firstRow;
    case SteamPipeReader::None: return kNoProcess;
    case SteamPipeReader::Unknown: break;
  }
  return kProcessUnknown;
}

}  // namespace

std::string SteamPipePath(const SteamInstallation& installation) {
  const std::size_t slash = installation.pidFile.rfind('/');
  const std::string pipe =
      (slash == std::string::npos ? std::string(".") : installation.pidFile.substr(0, slash)) + "/steam.pipe";
  char resolved[PATH_MAX];
  return realpath(pipe.c_str(), resolved) ? std::string(resolved) : pipe;
}

std::int32_t FindRunningSteam(const SteamInstallation& installation, const HostCommands& commands,
                              unsigned timeoutMilliseconds) {
  if (installation.kind == SteamInstallKind::Flatpak)
    return FlatpakSteamProcess(SteamPipePath(installation), commands, timeoutMilliseconds);
  const FileContents pidFile = ReadWholeFile(installation.pidFile, 64);
  if (pidFile.status == FileStatus::Missing) return kNoProcess;
  if (pidFile.status != FileStatus::Read) return kProcessUnknown;
  // Steam's launcher takes a pid file without a pid for no Steam.
  const std::int32_t pid = PidOfText(pidFile.bytes);
  if (pid <= 0) return kNoProcess;
  const std::string pipe = SteamPipePath(installation);
  if (commands.ThroughFlatpakSpawn()) return HostSteamProcess(pid, pipe, commands, timeoutMilliseconds);
  return OwnSteamProcess(pid, pipe);
}

const SteamInstallation* InstallationToSwitch(const std::vector<SteamInstallation>& installations,
                                              const HostCommands& commands, unsigned timeoutMilliseconds) {
  if (installations.empty()) return nullptr;
  if (installations.size() == 1) return &installations.front();
  for (const SteamInstallation& installation : installations)
    if (FindRunningSteam(installation, commands, timeoutMilliseconds) >= 0) return &installation;
  return &installations.front();
}
#endif  // defined(__linux__)
