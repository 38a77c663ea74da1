#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Steam's login file on Linux: config/loginusers.vdf below the root of the
// installation that ran last (platform/steam_installation_linux.h).
#include "catalogue/login_source.h"
#include "steam/steam_installation_linux.h"

// The bytes of the installation's loginusers.vdf; empty when it is missing,
// unreadable or empty (the table then stays empty, as on Windows).
LoginFileBytes ReadLoginFile(const SteamInstallation& installation);
#endif  // defined(__linux__)
