// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "steam/game_mode_linux.h"

#include <cstdlib>
#include <string_view>

#include "platform/ascii_case.h"

namespace {

bool Names(std::string_view list, std::string_view entry) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view item = list.substr(0, colon);
    if (EqualsIgnoringAsciiCase(item, entry)) return true;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

bool IsGameModeSession(const EnvironmentReader& read) {
  const auto get = [&](const char* name) -> std::string_view {
    const char* value = read ? read(name) : std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
  };
  // gamescope sets XDG_CURRENT_DESKTOP=gamescope for everything it runs, and
  // SteamOS's Game Mode session is a gamescope session.
  if (Names(get("XDG_CURRENT_DESKTOP"), "gamescope")) return true;
  // Steam's gamepad interface inside a gamescope compositor, should a
  // launcher have changed the desktop name on the way.
  return get("SteamGamepadUI") == "1" && !get("GAMESCOPE_WAYLAND_DISPLAY").empty();
}
#endif  // defined(__linux__)
