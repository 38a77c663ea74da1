#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Where Steam lives for this user on Linux: the three ways it is installed
// (the distribution's or Valve's own package, the Flatpak, the Snap), each
// with Steam's root folder, its registry.vdf, its steam.pid and the command
// that starts it. Paths are the file system's bytes (UTF-8 in practice).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class SteamInstallKind {
  Native,   // ~/.steam/root -> ~/.local/share/Steam; started by `steam`
  Flatpak,  // com.valvesoftware.Steam; started by `flatpak run com.valvesoftware.Steam`
  Snap,     // steam; started by `snap run steam`
};

struct SteamInstallation {
  SteamInstallKind kind = SteamInstallKind::Native;
  // Steam's root, symlinks resolved: config/loginusers.vdf and local.vdf lie
  // below it.
  std::string root;
  // registry.vdf (AutoLoginUser lives there) and steam.pid beside it, with
  // symlinks resolved where they exist.
  std::string registryFile;
  std::string pidFile;
  // The installation's own command, as an argument list: Steam is started,
  // and asked to shut down (`-shutdown` appended), through it.
  std::vector<std::string> startCommand;
  // When this Steam ran last, in seconds since 1970: the newer of
  // registry.vdf's and steam.pid's modification times (0 when neither exists).
  std::int64_t lastRun = 0;
};

// Steam's root of an installation, followed by "/config/loginusers.vdf".
std::string LoginUsersPath(const SteamInstallation& installation);

// Every installation of Steam below `home`, the one that ran last first (ties:
// native, Flatpak, Snap). An installation counts when its root folder exists.
// The native root is the first of ~/.steam/root, ~/.steam/steam and
// <xdgDataHome>/Steam that is a folder; an empty or relative `xdgDataHome`
// means ~/.local/share, as the XDG base directory rules say. Empty when
// `home` is empty or holds no Steam.
std::vector<SteamInstallation> FindSteamInstallations(std::string_view home, std::string_view xdgDataHome);

// FindSteamInstallations for this process's user: HOME, and XDG_DATA_HOME
// (inside a Flatpak sandbox the host's, HOST_XDG_DATA_HOME, since the
// sandbox's own points into ~/.var/app).
std::vector<SteamInstallation> FindUserSteamInstallations();
#endif  // defined(__linux__)
