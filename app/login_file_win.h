#pragma once
// Where start-up finds Steam's login file.
#include "catalogue/login_source.h"

// The login file of the Steam folder named in the registry (SteamPath). Without
// a Steam folder it tells the user and ends the program: it does not return
// then.
LoginFileBytes ReadLoginUsersFile();
