#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Whether this user's Steam of one installation runs, on Linux.
#include <cstdint>

#include "platform/host_command_linux.h"
#include "platform/steam_installation_linux.h"

// The answers besides a process id, as FindProcessId gives them on Windows.
inline constexpr std::int32_t kSteamNotRunning = -1;
inline constexpr std::int32_t kSteamRunningUnknown = -2;

// The running Steam of `installation`, for this user:
// - native and Snap: the pid in steam.pid, when /proc/<pid> belongs to this
//   user and names an executable called "steam" (comm, or the file /proc/<pid>/exe
//   points at); a pid file that is missing, empty or names another program
//   means not running;
// - Flatpak: its pid names a process of the sandbox, so `flatpak ps` decides
//   (the wrapper's host pid of the com.valvesoftware.Steam instance);
//   kSteamRunningUnknown when flatpak ps cannot be run.
// Inside a Flatpak sandbox /proc shows only the sandbox's processes, so the
// process is looked at through the host (`ps`) instead.
std::int32_t FindRunningSteam(const SteamInstallation& installation, const HostCommands& commands);
#endif  // defined(__linux__)
