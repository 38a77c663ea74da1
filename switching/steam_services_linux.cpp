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
#include "platform/whole_file_linux.h"

namespace {

// How often the wait for Steam's end looks again.
constexpr unsigned kLookEveryMilliseconds = 200;
// After Steam's process is gone, its launcher script may still be finishing.
constexpr unsigned kSettleMilliseconds = 500;

// Refuses with a message, touching nothing, where a switch would fight Steam:
// in Game Mode (Steam switches accounts there itself; its advice holds
// whoever started Qorvix there) and when Steam started Qorvix (its shutdown
// would end Qorvix halfway). True when it did.
bool RefusedUnderSteam(LinuxSteamServices& s) {
  const LinuxTexts& texts = CurrentLinuxTexts();
  if (s.inGameMode()) {
    s.showMessage(texts.gameModeTitle, texts.gameModeText);
    return true;
  }
  if (s.launchedFromSteam()) {
    s.showMessage(texts.steamLaunchTitle, texts.steamLaunchText);
    return true;
  }
  return false;
}

}  // namespace

LinuxSteamServices::LinuxSteamServices(LinuxSteamSetup setup)
    : setup_(std::move(setup)),
      gameMode_(setup_.gameMode.value_or(IsGameModeSession())),
      launchedFromSteam_(setup_.launchedFromSteam ? *setup_.launchedFromSteam : IsLaunchedFromSteam()) {}

SteamState LinuxSteamServices::steamState() {
  return SteamStateOfProcessId(
      FindRunningSteam(setup_.installation, setup_.commands, setup_.stateCommandTimeoutMilliseconds));
}

void LinuxSteamServices::askSteamToEnd() {
  // `steam -shutdown` starts a Steam when none runs: it is sent only to a
  // Steam of this user's that is known to run now.
  if (steamState() != SteamState::Running) return;
  // Detached: Steam's own script may take its time to hand the request on,
  // and the window keeps working meanwhile; the wait below sees the outcome.
  shutdownAsked_ = StartSteamCommand({"-shutdown"}) || shutdownAsked_;
}

void LinuxSteamServices::waitForSteamToEnd() {
  // Nothing was asked to end: there is nothing to wait for.
  if (!shutdownAsked_) return;
  shutdownAsked_ = false;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(setup_.shutdownTimeoutMilliseconds);
  for (;;) {
    if (steamState() == SteamState::NotRunning) {
      waitDispatchingEvents(kSettleMilliseconds);
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    waitDispatchingEvents(static_cast<unsigned>(std::min<long long>(left, kLookEveryMilliseconds)));
    // A close handled during the wait ends the program: nothing more to do.
    if (!mainWindowExists()) return;
  }
}

bool LinuxSteamServices::saveAutoLoginAccount(std::string_view accountName) {
  const FileContents original = ReadWholeFile(setup_.installation.registryFile, steam::kFileMaxBytes);
  if (original.status != FileStatus::Read) return false;
  const std::optional<std::string> updated = SetKeyValuesText(
      original.bytes, {"Registry", "HKCU", "Software", "Valve", "Steam"}, "AutoLoginUser", accountName);
  if (!updated) return false;
  FileOperations system;
  return ReplaceFileContents(setup_.installation.registryFile, *updated,
                             setup_.fileOperations ? *setup_.fileOperations : system);
}

const char* LinuxSteamServices::saveFailedText() { return CurrentLinuxTexts().writeFailedText; }

bool LinuxSteamServices::startSteam() { return StartSteamCommand(setup_.arguments); }

SteamFilesForCheck LinuxSteamServices::readFilesForCheck() {
  // On Linux all three lie below Steam's root (local.vdf beside config/), and
  // are only read: opened read-only, read whole, closed.
  const std::string& root = setup_.installation.root;
  SteamFilesForCheck files;
  if (root.empty()) return files;
  const auto read = [](const std::string& path) { return ReadWholeFile(path, steam::kFileMaxBytes).bytes; };
  files.localConfig = read(root + "/local.vdf");
  files.installConfig = read(root + "/config/config.vdf");
  files.loginUsers = read(LoginUsersPath(setup_.installation));
  return files;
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

void SwitchToSelectedAccountOnLinux(LinuxSteamServices& services) {
  if (!RefusedUnderSteam(services)) SwitchToSelectedAccount(services);
}

void SwitchToNewAccountOnLinux(LinuxSteamServices& services) {
  if (!RefusedUnderSteam(services)) SwitchToNewAccount(services);
}
#endif  // defined(__linux__)
