#include "app/login_file_win.h"

#include <windows.h>

#include <string>

#include "app/program_state_win.h"
#include "platform/display_language.h"
#include "platform/registry_win.h"
#include "steam/steam_client.h"
#include "toolkit/toolkit_win.h"

LoginFileBytes ReadLoginUsersFile() {
  const std::wstring steamFolder = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (steamFolder.empty()) {
    MsgBox(State().mainWindowHandle, CurrentTexts().steamFolderUnreadable, CurrentTexts().failedTitle,
           MessageIcon::Information);
    EndProgram();
  }
  return ReadLoginFile(steamFolder);
}
