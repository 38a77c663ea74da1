// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "platform/host_command_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

constexpr unsigned kCloseRangeCloexec = 1u << 2;  // CLOSE_RANGE_CLOEXEC, <linux/close_range.h>

// The argument list as execvp takes it; the strings stay owned by `argv`.
std::vector<char*> ExecArgv(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// In a child between fork and exec (only async-signal-safe calls): every
// descriptor from 3 up is closed at exec, whatever flags it was opened with.
void CloseOnExecFromThree() {
  if (syscall(SYS_close_range, 3u, ~0u, kCloseRangeCloexec) == 0) return;  // Linux 5.11 and later
  const long limit = sysconf(_SC_OPEN_MAX);
  const int last = limit > 0 && limit < 65536 ? static_cast<int>(limit) : 65536;
  for (int fd = 3; fd < last; ++fd) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

void WriteErrno(int fd) {
  const int error = errno;
  (void)!write(fd, &error, sizeof error);
}

// Waits for `child` to exit, at most until `deadline`; kills it after that.
// Its exit status when it exited, -1 otherwise.
int WaitUntil(pid_t child, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    usleep(5000);
  }
}

}  // namespace

bool RunningInsideFlatpak() {
  const char* id = std::getenv("FLATPAK_ID");
  return (id != nullptr && *id != '\0') || access("/.flatpak-info", F_OK) == 0;
}

std::vector<std::string> HostCommands::HostArgv(const std::vector<std::string>& argv) const {
  if (!throughFlatpakSpawn_) return argv;
  std::vector<std::string> host{"flatpak-spawn", "--host"};
  host.insert(host.end(), argv.begin(), argv.end());
  return host;
}

std::optional<std::string> HostCommands::Output(const std::vector<std::string>& argv,
                                                unsigned timeoutMilliseconds) const {
  if (argv.empty()) return std::nullopt;
  const std::vector<std::string> command = HostArgv(argv);
  std::vector<char*> execArgv = ExecArgv(command);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = fork();
  if (child == 0) {
    if (devNull >= 0) {
      dup2(devNull, 0);
      dup2(devNull, 2);
    }
    dup2(out[1], 1);
    CloseOnExecFromThree();
    execvp(execArgv[0], execArgv.data());
    _exit(127);
  }
  close(out[1]);
  if (devNull >= 0) close(devNull);
  if (child < 0) {
    close(out[0]);
    return std::nullopt;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  std::string output;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{out[0], POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[4096];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  if (WaitUntil(child, deadline) != 0) return std::nullopt;
  return output;
}

bool HostCommands::Run(const std::vector<std::string>& argv, unsigned timeoutMilliseconds) const {
  return Output(argv, timeoutMilliseconds).has_value();
}

bool HostCommands::IsExecutableFile(const std::string& path, unsigned timeoutMilliseconds) const {
  if (path.empty() || path.front() != '/') return false;
  if (throughFlatpakSpawn_) return Run({"test", "-f", path, "-a", "-x", path}, timeoutMilliseconds);
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> HostCommands::FindProgram(const std::string& name,
                                                     const std::vector<std::string>& moreFolders,
                                                     unsigned timeoutMilliseconds) const {
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  std::vector<std::string> folders;
  if (throughFlatpakSpawn_) {
    // The host's own PATH is known only to the host: its shell searches it
    // (for an executable file), the name handed over as an argument, never as
    // part of the script.
    const std::optional<std::string> found =
        Output({"sh", "-c", "command -v \"$1\"", "sh", name}, timeoutMilliseconds);
    const std::string path = found ? found->substr(0, found->find('\n')) : std::string();
    if (!path.empty() && path.front() == '/') return path;
  } else if (const char* path = std::getenv("PATH")) {
    // Only absolute folders: an empty or relative entry would mean the
    // current folder, which is nobody's choice here.
    std::string_view rest = path;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/" + name;
    if (IsExecutableFile(candidate, timeoutMilliseconds)) return candidate;
  }
  return std::nullopt;
}

bool HostCommands::StartDetached(const std::vector<std::string>& argv, unsigned watchMilliseconds) const {
  if (argv.empty()) return false;
  const std::vector<std::string> command = HostArgv(argv);
  std::vector<char*> execArgv = ExecArgv(command);
  // The grandchild reports a failed exec through this pipe; a successful exec
  // closes it without a word.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    // A session of its own, and a grandchild that init adopts at once: the
    // started program outlives us and is never our zombie.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild < 0) _exit(1);
    if (grandchild > 0) {
      // Watched for a while (only async-signal-safe calls here): a program
      // that ends in that time tells how it went; one still running is left
      // to init when this child ends.
      constexpr unsigned kLookMilliseconds = 10;
      for (unsigned waited = 0; waited < watchMilliseconds; waited += kLookMilliseconds) {
        int status = 0;
        const pid_t done = waitpid(grandchild, &status, WNOHANG);
        if (done == grandchild) _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
        if (done < 0 && errno != EINTR) break;
        const timespec look{0, kLookMilliseconds * 1000000L};
        nanosleep(&look, nullptr);
      }
      _exit(0);
    }
    CloseOnExecFromThree();
    execvp(execArgv[0], execArgv.data());
    WriteErrno(report[1]);
    _exit(127);
  }
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}
#endif  // defined(__linux__)
