// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "switching/steam_services_linux.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "catalogue/key_values.h"
#include "platform/display_language_linux.h"
#include "platform/game_mode_linux.h"
#include "platform/steam_client.h"
#include "platform/steam_launch_linux.h"
#include "platform/steam_process_linux.h"

namespace {

// How often the wait for Steam's end looks again.
constexpr unsigned kLookEveryMilliseconds = 200;

}  // namespace

LinuxSteamServices::LinuxSteamServices(LinuxSteamSetup setup)
    : setup_(std::move(setup)),
      gameMode_(setup_.gameMode.value_or(IsGameModeSession())),
      launchedFromSteam_(setup_.launchedFromSteam ? *setup_.launchedFromSteam : IsLaunchedFromSteam()) {}

void LinuxSteamServices::killProcessByName(std::string_view) {
  // `steam -shutdown` starts a Steam when none runs: it is sent only to a
  // Steam of this user's that is running now.
  if (FindRunningSteam(setup_.installation, setup_.commands) < 0) return;
  // Detached: Steam's own script may take its time to hand the request on,
  // and the window keeps working meanwhile; the wait below sees the outcome.
  shutdownAsked_ = StartSteamCommand({"-shutdown"}) || shutdownAsked_;
}

int LinuxSteamServices::findProcessId(std::string_view) {
  return FindRunningSteam(setup_.installation, setup_.commands);
}

void LinuxSteamServices::pause(unsigned milliseconds) {
  // Nothing was asked to end: there is nothing to wait for.
  if (!shutdownAsked_) return;
  shutdownAsked_ = false;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(setup_.shutdownTimeoutMilliseconds);
  for (;;) {
    if (FindRunningSteam(setup_.installation, setup_.commands) == kSteamNotRunning) {
      // Steam's process is gone; its launcher script may still be finishing.
      waitDispatchingEvents(milliseconds);
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    waitDispatchingEvents(static_cast<unsigned>(std::min<long long>(left, kLookEveryMilliseconds)));
    // A close handled during the wait ends the program: nothing more to do.
    if (!mainWindowExists()) return;
  }
}

bool LinuxSteamServices::writeText(std::string_view path, std::string_view text) {
  if (path != steam::kAutoLoginUserValue) return false;
  // registry.vdf is small; a larger file is none that Steam wrote.
  const std::optional<std::string> original = ReadWholeFile(setup_.installation.registryFile, kKeyValuesMaxBytes);
  if (!original) return false;
  const std::optional<std::string> updated =
      SetKeyValuesText(*original, {"Registry", "HKCU", "Software", "Valve", "Steam"}, "AutoLoginUser", text);
  if (!updated) return false;
  FileOperations system;
  return ReplaceFileContents(setup_.installation.registryFile, *updated,
                             setup_.fileOperations ? *setup_.fileOperations : system);
}

SteamFilesForCheck LinuxSteamServices::readFilesForCheck() {
  // On Linux all three lie below Steam's root (local.vdf beside config/), and
  // are only read: opened read-only, read whole, closed.
  const std::string& root = setup_.installation.root;
  SteamFilesForCheck files;
  if (root.empty()) return files;
  const auto read = [](const std::string& path) { return ReadWholeFile(path, kKeyValuesMaxBytes).value_or(""); };
  files.localConfig = read(root + "/local.vdf");
  files.installConfig = read(root + "/config/config.vdf");
  files.loginUsers = read(LoginUsersPath(setup_.installation));
  return files;
}

bool LinuxSteamServices::writeNumber(std::string_view path, std::uint32_t) {
  // Steam on Linux keeps no RememberPassword in registry.vdf (whether it logs
  // in by itself is its own per-account record): there is nothing to write,
  // and the switch goes on as if it had been written.
  return path == steam::kRememberPasswordValue;
}

void LinuxSteamServices::showGameModeRefusal() {
  // Game Mode's advice holds whoever started Qorvix there (in Game Mode it is
  // always Steam).
  if (gameMode_) {
    showMessage(CurrentLinuxTexts().gameModeTitle, CurrentLinuxTexts().gameModeText);
    return;
  }
  showMessage(CurrentLinuxTexts().steamLaunchTitle, CurrentLinuxTexts().steamLaunchText);
}

const char* LinuxSteamServices::writeFailedText() { return CurrentLinuxTexts().writeFailedText; }

std::u16string LinuxSteamServices::readText(std::string_view) {
  // Steam's program and folder are the installation's (startProcess): nothing
  // is read from registry.vdf.
  return {};
}

int LinuxSteamServices::startProcess(std::u16string_view, std::u16string_view, std::u16string_view) {
  // The Windows command line is not used: the installation's own command,
  // then the program's arguments exactly as it got them, as a list.
  return StartSteamCommand(setup_.arguments) ? 0 : -1;
}

bool LinuxSteamServices::StartSteamCommand(const std::vector<std::string>& arguments) {
  const auto withArguments = [&](std::vector<std::string> command) {
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
  };
  if (setup_.commands.StartDetached(withArguments(setup_.installation.startCommand))) return true;
  // A native Steam whose `steam` is not on PATH (a session without /usr/games,
  // say): Steam's own launcher in its root.
  return setup_.installation.kind == SteamInstallKind::Native && !setup_.installation.root.empty() &&
         setup_.commands.StartDetached(withArguments({setup_.installation.root + "/steam.sh"}));
}

void LinuxSteamServices::waitDispatchingEvents(unsigned milliseconds) { usleep(milliseconds * 1000u); }
#endif  // defined(__linux__)
