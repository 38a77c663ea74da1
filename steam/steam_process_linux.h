#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Whether this user's Steam of one installation runs, on Linux.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_command_linux.h"
#include "platform/process_lookup.h"
#include "steam/steam_installation_linux.h"

// How long a host command that tells the state may take (then: unknown).
inline constexpr unsigned kSteamStateCommandMilliseconds = 5000;

// steam.pipe beside the installation's steam.pid (the client reads it while
// it runs), symlinks resolved where it exists.
std::string SteamPipePath(const SteamInstallation& installation);

// The running Steam of `installation`, for this user, as Steam's own launcher
// script tells it: the pid in steam.pid names a live process (no zombie) of
// this user whose program is called "steam" (comm, or the file /proc/<pid>/exe
// points at) or that holds the installation's steam.pipe open (a newer client
// may run under another name or inside its runtime's container).
// - kNoProcess: steam.pid is missing, empty or no pid, or names no such
//   process (a pid another program has taken since, another user's, one
//   that has ended);
// - kProcessUnknown: steam.pid exists but cannot be read, or the process
//   or the host's answer cannot be read (a command that fails or takes longer
//   than `timeoutMilliseconds`): Steam may be running;
// - a Flatpak Steam's pid names a process of its sandbox: `flatpak ps` must
//   list a com.valvesoftware.Steam instance (none: not running unless
//   steam.pipe has a reader, then running with pid 0, since flatpak ps sees
//   only the sandboxes of its own $XDG_RUNTIME_DIR; the command failing:
//   unknown), and then the client is running when steam.pipe has a
//   reader, not when nothing reads it (the rows left are its helpers' or its
//   games'), unknown when the pipe cannot be looked at. The pid is that row's
//   child-pid on the host, 0 when that column cannot be read;
// - inside a Flatpak sandbox /proc shows only the sandbox's processes, so the
//   process is looked at through the host (`ps`, and `ls -l /proc/<pid>/fd`
//   for the pipe).
std::int32_t FindRunningSteam(const SteamInstallation& installation, const HostCommands& commands,
                              unsigned timeoutMilliseconds = kSteamStateCommandMilliseconds);

// Of `installations` in FindSteamInstallations' order (the one that ran last
// first), the one a switch is for: the first whose Steam runs now
// (FindRunningSteam: a running Steam, not one whose state cannot be told),
// else the first. A Steam running for days keeps its files' dates old, while
// an idle one used since is newer: switching the idle one would leave the
// running Steam on its account and bring a second one up beside it. Null when
// there is none. With one installation nothing is looked at.
const SteamInstallation* InstallationToSwitch(const std::vector<SteamInstallation>& installations,
                                              const HostCommands& commands,
                                              unsigned timeoutMilliseconds = kSteamStateCommandMilliseconds);
#endif  // defined(__linux__)
