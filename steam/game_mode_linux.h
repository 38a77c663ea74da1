#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Steam Deck's Game Mode (and any gamescope session that runs Steam): Steam
// restarts itself there and has its own account switch, so Qorvix must not
// switch.
#include <functional>
#include <string_view>

// Reads one environment variable: null when unset.
using EnvironmentReader = std::function<const char*(const char* name)>;

// True in a gamescope session: XDG_CURRENT_DESKTOP names "gamescope" (one of
// its colon-separated entries, as gamescope and SteamOS's session set it), or
// Steam's gamepad interface started us (SteamGamepadUI=1) inside gamescope
// (GAMESCOPE_WAYLAND_DISPLAY set). A null `read` reads this process's
// environment.
bool IsGameModeSession(const EnvironmentReader& read = nullptr);
#endif  // defined(__linux__)
