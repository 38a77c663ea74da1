#include "app/login_file_win.h"

#include <windows.h>

#include <string>

#include "platform/registry_win.h"
#include "steam/steam_client_win.h"

std::optional<LoginFileBytes> ReadLoginUsersFile() {
  const std::wstring steamFolder = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (steamFolder.empty()) return std::nullopt;
  return ReadLoginFile(steamFolder);
}
