#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// A private $HOME for one test, with Steam installed in it the way each kind of
// installation lays itself out, and the stand-in commands first on PATH. The
// environment it changes (HOME, PATH, XDG_DATA_HOME, the stand-ins' settings)
// is restored, and every stand-in it saw start is ended, when it goes.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "steam/steam_installation_linux.h"

namespace linux_test {

// registry.vdf as Steam writes it (a TAB per level, two between key and value,
// LF line ends), with `user` as AutoLoginUser.
inline std::string RegistryText(const std::string& user) {
  return "\"Registry\"\n{\n\t\"HKCU\"\n\t{\n\t\t\"Software\"\n\t\t{\n\t\t\t\"Valve\"\n\t\t\t{\n\t\t\t\t\"Steam\"\n"
         "\t\t\t\t{\n\t\t\t\t\t\"language\"\t\t\"english\"\n\t\t\t\t\t\"AutoLoginUser\"\t\t\"" +
         user +
         "\"\n\t\t\t\t\t\"SourceModInstallPath\"\t\t\"/home/deck/.local/share/Steam/steamapps/sourcemods\"\n"
         "\t\t\t\t\t\"RunningAppID\"\t\t\"0\"\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

// One line of the stand-ins' log: what (start, shutdown-request, pipe,
// flatpak, snap, flatpak-spawn), then its fields.
struct LogLine {
  std::vector<std::string> fields;
  const std::string& what() const { return fields.at(0); }
};
// For a stand-in steam's line: pid, session id, descriptors beyond 0-2,
// AutoLoginUser, then its arguments.
inline int PidOf(const LogLine& line) { return std::stoi(line.fields.at(1)); }
inline std::vector<std::string> ArgumentsOf(const LogLine& line) {
  return {line.fields.begin() + 5, line.fields.end()};
}

// Waits until `done()` holds, looking every 10 ms, at most `limit`.
template <typename Condition>
bool WaitFor(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Runs `look` (an int-valued question about the file system) as the user
// nobody where permissions must count: run as root, in a child that gives up
// root first (the answer comes back through a pipe); otherwise here. Nothing
// is executed, so the build's folders need not be nobody's to reach. -1000
// when the child could not become nobody or gave no answer.
template <typename Look>
int AsOrdinaryUser(Look look) {
  if (geteuid() != 0) return look();
  int answer[2];
  if (pipe(answer) != 0) return -1000;
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int value = look();
    (void)!write(answer[1], &value, sizeof value);
    _exit(0);
  }
  close(answer[1]);
  int value = -1000;
  if (child < 0 || read(answer[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) value = -1000;
  close(answer[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return value;
}

class FakeHome {
 public:
  FakeHome() {
    char pattern[] = "/tmp/qorvix-home-XXXXXX";
    path_ = mkdtemp(pattern);
    Set("HOME", path_);
    Set("XDG_DATA_HOME", "");
    Set("PATH", std::string(QORVIX_LINUX_FAKES_DIR) + ":" + Get("PATH"));
    Set("QORVIX_STANDIN_LOG", path_ + "/standin.log");
    // Long enough that a switch which does not wait for Steam to end is caught.
    Set("QORVIX_STANDIN_SHUTDOWN_MS", "700");
    Set("QORVIX_STANDIN_DOTSTEAM", "");
  }
  ~FakeHome() {
    for (const LogLine& line : Log())
      if (line.what() == "start") EndStandIn(PidOf(line));
    nftw(
        path_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  FakeHome(const FakeHome&) = delete;
  FakeHome& operator=(const FakeHome&) = delete;

  const std::string& path() const { return path_; }

  // Sets an environment variable for the test's life ("" unsets it).
  void Set(const std::string& name, const std::string& value) {
    if (!saved_.count(name))
      saved_[name] = getenv(name.c_str()) ? std::optional<std::string>(getenv(name.c_str())) : std::nullopt;
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
  }

  // Steam's root and the folder of registry.vdf and steam.pid of each kind.
  std::string Root(SteamInstallKind kind) const {
    switch (kind) {
      case SteamInstallKind::Native: return path_ + "/.local/share/Steam";
      case SteamInstallKind::Flatpak: return path_ + "/.var/app/com.valvesoftware.Steam/.local/share/Steam";
      case SteamInstallKind::Snap: return path_ + "/snap/steam/common/.local/share/Steam";
    }
    return {};
  }
  std::string DotSteam(SteamInstallKind kind) const {
    switch (kind) {
      case SteamInstallKind::Native: return path_ + "/.steam";
      case SteamInstallKind::Flatpak: return path_ + "/.var/app/com.valvesoftware.Steam/.steam";
      case SteamInstallKind::Snap: return path_ + "/snap/steam/common/.steam";
    }
    return {};
  }
  std::string Registry(SteamInstallKind kind) const { return DotSteam(kind) + "/registry.vdf"; }

  // Installs Steam of that kind with this registry.vdf; the native one with
  // the links Steam makes (~/.steam/root and ~/.steam/steam).
  void Install(SteamInstallKind kind, const std::string& registryText) {
    MakeFolders(Root(kind) + "/config");
    MakeFolders(DotSteam(kind));
    Write(Root(kind) + "/config/loginusers.vdf", "\"users\"\n{\n}\n");
    Write(Registry(kind), registryText);
    if (kind == SteamInstallKind::Native) {
      (void)!symlink(Root(kind).c_str(), (DotSteam(kind) + "/root").c_str());
      (void)!symlink(Root(kind).c_str(), (DotSteam(kind) + "/steam").c_str());
    }
  }

  static void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
      mkdir(path.substr(0, slash).c_str(), 0755);
      if (slash == std::string::npos) break;
    }
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static std::optional<std::string> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The names in a folder, but . and ..
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
      while (const dirent* entry = readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
      closedir(dir);
    }
    return names;
  }

  std::vector<LogLine> Log() const {
    std::vector<LogLine> lines;
    std::istringstream text(Read(path_ + "/standin.log").value_or(""));
    for (std::string line; std::getline(text, line);) {
      LogLine entry;
      std::size_t start = 0;
      for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        entry.fields.push_back(line.substr(start, tab - start));
      entry.fields.push_back(line.substr(start));
      lines.push_back(std::move(entry));
    }
    return lines;
  }
  std::vector<LogLine> Log(const std::string& what) const {
    std::vector<LogLine> lines;
    for (LogLine& line : Log())
      if (line.what() == what) lines.push_back(std::move(line));
    return lines;
  }

  // The lines a running stand-in read in its steam.pipe that asked it to
  // shut down (by Steam's launcher forwarding `steam -shutdown`, or written
  // there directly).
  std::vector<std::string> ShutdownsHeard() const {
    std::vector<std::string> heard;
    for (const LogLine& line : Log("pipe"))
      if (line.fields.size() > 5 && line.fields[5].find("'-shutdown'") != std::string::npos)
        heard.push_back(line.fields[5]);
    return heard;
  }

  // Whether the stand-in `pid` still runs (not ended, nor ended and unreaped).
  static bool Alive(int pid) {
    const std::optional<std::string> stat = Read("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return false;
    const std::size_t close = stat->rfind(')');
    return close != std::string::npos && close + 2 < stat->size() && (*stat)[close + 2] != 'Z';
  }

 private:
  static std::string Get(const char* name) { return getenv(name) ? getenv(name) : ""; }
  static void EndStandIn(int pid) {
    const std::optional<std::string> comm = Read("/proc/" + std::to_string(pid) + "/comm");
    if (comm == "steam\n") kill(pid, SIGKILL);
  }

  std::string path_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace linux_test
#endif  // defined(__linux__)
