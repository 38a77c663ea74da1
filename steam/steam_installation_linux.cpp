// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "steam/steam_installation_linux.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/host_command_linux.h"

namespace {

constexpr char kFlatpakApp[] = "com.valvesoftware.Steam";

// The path with every symlink resolved; the path as given when it does not
// exist (yet), so that a missing registry.vdf keeps its place.
std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int64_t ModificationTime(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
}

int KindRank(SteamInstallKind kind) { return static_cast<int>(kind); }

// An installation whose root is `root` (when it is a folder), with its
// registry.vdf and steam.pid in `dotSteam`.
bool Add(std::vector<SteamInstallation>& found, SteamInstallKind kind, const std::string& root,
         const std::string& dotSteam, std::vector<std::string> startCommand) {
  if (!IsFolder(root)) return false;
  SteamInstallation installation;
  installation.kind = kind;
  installation.root = Resolved(root);
  installation.registryFile = Resolved(dotSteam + "/registry.vdf");
  installation.pidFile = Resolved(dotSteam + "/steam.pid");
  installation.startCommand = std::move(startCommand);
  installation.lastRun =
      std::max(ModificationTime(installation.registryFile), ModificationTime(installation.pidFile));
  found.push_back(std::move(installation));
  return true;
}

}  // namespace

std::string LoginUsersPath(const SteamInstallation& installation) {
  return installation.root + "/config/loginusers.vdf";
}

std::vector<SteamInstallation> FindSteamInstallations(std::string_view homeView, std::string_view xdgDataHome) {
  std::vector<SteamInstallation> found;
  if (homeView.empty()) return found;
  const std::string home(homeView);
  // The XDG base directory rules: only an absolute XDG_DATA_HOME counts.
  const std::string dataHome =
      !xdgDataHome.empty() && xdgDataHome.front() == '/' ? std::string(xdgDataHome) : home + "/.local/share";

  // ~/.steam/root is the link Steam keeps to its own folder; ~/.steam/steam is
  // the older one; without either, the folder Steam installs itself to.
  for (const std::string& root : {home + "/.steam/root", home + "/.steam/steam", dataHome + "/Steam"})
    if (Add(found, SteamInstallKind::Native, root, home + "/.steam", {"steam"})) break;

  const std::string flatpakHome = home + "/.var/app/" + kFlatpakApp;
  Add(found, SteamInstallKind::Flatpak, flatpakHome + "/.local/share/Steam", flatpakHome + "/.steam",
      {"flatpak", "run", kFlatpakApp});

  const std::string snapHome = home + "/snap/steam/common";
  Add(found, SteamInstallKind::Snap, snapHome + "/.local/share/Steam", snapHome + "/.steam",
      {"snap", "run", "steam"});

  // The one that ran last first: Steam rewrites registry.vdf when it exits and
  // steam.pid when it starts.
  std::stable_sort(found.begin(), found.end(), [](const SteamInstallation& a, const SteamInstallation& b) {
    if (a.lastRun != b.lastRun) return a.lastRun > b.lastRun;
    return KindRank(a.kind) < KindRank(b.kind);
  });
  return found;
}

std::vector<SteamInstallation> FindUserSteamInstallations() {
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv(RunningInsideFlatpak() ? "HOST_XDG_DATA_HOME" : "XDG_DATA_HOME");
  return FindSteamInstallations(home ? home : "", dataHome ? dataHome : "");
}
#endif  // defined(__linux__)
