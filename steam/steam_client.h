#pragma once
// Everything Qorvix knows of the Steam client: its per-user registry key, the
// values it reads and writes there, its login file and its process name.
// Paths are "key\value" as ReadRegistryText and WriteRegistryValue take them.

#include <cstddef>

namespace steam {

// The most any of Steam's files is read: far beyond what Steam writes (a
// login file holds a few KB per account, config.vdf a few MB for a large
// library), small enough to be held and parsed.
inline constexpr std::size_t kFileMaxBytes = 16u * 1024 * 1024;

inline constexpr char kSteamPathValue[] = "Software\\Valve\\Steam\\SteamPath";
inline constexpr char kSteamExeValue[] = "Software\\Valve\\Steam\\SteamExe";
inline constexpr char kAutoLoginUserValue[] = "Software\\Valve\\Steam\\AutoLoginUser";
inline constexpr char kRememberPasswordValue[] = "Software\\Valve\\Steam\\RememberPassword";

// Appended to SteamPath as it is stored, whatever slashes it uses.
inline constexpr char kLoginUsersFile[] = "\\config\\loginusers.vdf";
// Steam's settings for this installation, below SteamPath: the account picker.
inline constexpr char kInstallConfigFile[] = "\\config\\config.vdf";
// The saved sign-ins, below the user's local application data folder.
inline constexpr char kLocalConfigFile[] = "\\Steam\\local.vdf";

inline constexpr char kProcessName[] = "steam.exe";

}  // namespace steam

// Whether Steam runs, as each edition can tell it. Unknown: the process list,
// the pid file, the process or the host's answer could not be read; Steam
// may be running.
enum class SteamState { NotRunning, Running, Unknown };

// Both editions' process look-ups answer with a process id (0 or more: Steam
// runs), -1 (none runs) or another negative value (cannot be told).
inline SteamState SteamStateOfProcessId(int processId) {
  if (processId == -1) return SteamState::NotRunning;
  return processId >= 0 ? SteamState::Running : SteamState::Unknown;
}
