// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "catalogue/login_source_linux.h"

#include <string>
#include <utility>

#include "steam/steam_client.h"
#include "platform/whole_file_linux.h"

LoginFileBytes ReadLoginFile(const SteamInstallation& installation) {
  FileContents file = ReadWholeFile(LoginUsersPath(installation), steam::kFileMaxBytes);
  return LoginFileBytes(file.status == FileStatus::Read ? std::move(file.bytes) : std::string());
}
#endif  // defined(__linux__)
