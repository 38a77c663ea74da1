#pragma once
// Where start-up finds Steam's login file.
#include <optional>

#include "catalogue/login_source.h"

// The login file of the Steam folder named in the registry (SteamPath);
// nothing when no Steam folder is named there (the caller tells the user).
std::optional<LoginFileBytes> ReadLoginUsersFile();
