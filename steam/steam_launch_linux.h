#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Whether Steam started this process: a tool added to Steam as a non-Steam
// game runs under Steam's `reaper`, and Steam's own shutdown, which a switch
// asks for, ends it with Steam, in the middle of the switch.
#include <functional>
#include <optional>
#include <string>

#include "platform/process_status_linux.h"
#include "steam/game_mode_linux.h"

// Reads one process's status (ReadProcessStatus, or a test's stand-in):
// nullopt when it cannot be read.
using ProcessStatusReader = std::function<std::optional<ProcessStatus>(int pid)>;

// True when Steam's launch environment is there: SteamGameId or SteamAppId
// set and not empty (Steam sets both for what it launches; for a non-Steam
// game SteamAppId is "0" and SteamGameId the shortcut's own id). A null
// `read` reads this process's environment.
bool HasSteamLaunchEnvironment(const EnvironmentReader& read = nullptr);

// True when an ancestor of process `pid` (its parent, the parent's parent,
// and so on) is named "reaper". The walk ends without it at pid 1 or 0, at a
// process that is its own parent, after 64 steps (a cycle), and at an entry
// that cannot be read. A null `read` reads /proc.
bool HasReaperAncestor(int pid, const ProcessStatusReader& read = nullptr);

// Steam's launch environment, or a `reaper` among this process's ancestors.
bool IsLaunchedFromSteam();
#endif  // defined(__linux__)
