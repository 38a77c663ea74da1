#pragma once
// What the Windows edition knows of the Steam client: its per-user registry
// key, the values it reads and writes there, its files and its process name.
// Paths are "key\value" as ReadRegistryText and WriteRegistryValue take them.
#include "steam/steam_client.h"

namespace steam {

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
