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
#include "platform/steam_pipe_linux.h"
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
  // The Steam Flatpak hears it through its pipe: a `flatpak run` would start
  // a sandbox of its own, whose launcher may start a second client.
  if (setup_.installation.kind == SteamInstallKind::Flatpak) {
    shutdownAsked_ = SendToSteamPipe(SteamPipePath(setup_.installation), {"-shutdown"}) || shutdownAsked_;
    return;
  }
  // Detached: Steam's own script may take its time to hand the request on,
  // and the window keeps working meanwhile; the wait below sees the outcome.
  shutdownAsked_ = StartSteamCommand({"-shutdown"}) || shutdownAsked_;
}

LinuxSteamServices::WaitOutcome LinuxSteamServices::WaitUntilSteamEnds(unsigned milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (steamState() == SteamState::NotRunning) return WaitOutcome::Ended;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return WaitOutcome::TimedOut;
    waitDispatchingEvents(static_cast<unsigned>(std::min<long long>(left, kLookEveryMilliseconds)));
    // A close handled during the wait ends the program: nothing more to do.
    if (!mainWindowExists()) return WaitOutcome::WindowGone;
  }
}

bool LinuxSteamServices::waitForSteamToEnd() {
  // Nothing was asked to end: there is nothing to wait for.
  if (!shutdownAsked_) return true;
  shutdownAsked_ = false;
  for (;;) {
    const WaitOutcome outcome = WaitUntilSteamEnds(setup_.shutdownTimeoutMilliseconds);
    if (outcome == WaitOutcome::WindowGone) return true;
    if (outcome == WaitOutcome::TimedOut) {
      // Only a Steam seen running is waited for on the user's word; one
      // whose state cannot be told is reported as running by the switch.
      const SteamState state = steamState();
      if (state == SteamState::Unknown) return true;
      if (state == SteamState::Running) {
        switch (askToKeepWaiting([this] { return steamState() == SteamState::NotRunning; })) {
          case SlowSteamAnswer::StopWaiting: return false;
          case SlowSteamAnswer::KeepWaiting:
            if (!mainWindowExists()) return true;
            continue;
          case SlowSteamAnswer::SteamEnded: break;
        }
      }
    }
    // Steam has ended: its launcher script may still be finishing.
    waitDispatchingEvents(kSettleMilliseconds);
    return true;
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
  std::vector<std::string> command = setup_.installation.startCommand;
  if (command.empty()) return false;
  const HostCommands& host = setup_.commands;
  const unsigned timeout = setup_.stateCommandTimeoutMilliseconds;
  // Found first, by full path: through flatpak-spawn a program the host
  // cannot find still "starts" (flatpak-spawn itself did), so a start that
  // cannot happen would go unseen.
  if (const std::optional<std::string> program = host.FindProgram(command.front(), setup_.programFolders, timeout)) {
    command.front() = *program;
  } else if (setup_.installation.kind == SteamInstallKind::Native && !setup_.installation.root.empty() &&
             host.IsExecutableFile(setup_.installation.root + "/steam.sh", timeout)) {
    // A native Steam whose `steam` is nowhere to be found: Steam's own
    // launcher in its root.
    command = {setup_.installation.root + "/steam.sh"};
  } else {
    return false;
  }
  command.insert(command.end(), arguments.begin(), arguments.end());
  // Natively a started program has started; through flatpak-spawn only a
  // host that has not refused it within the watch.
  return host.StartDetached(command, host.ThroughFlatpakSpawn() ? setup_.hostStartWatchMilliseconds : 0);
}

void LinuxSteamServices::waitDispatchingEvents(unsigned milliseconds) { usleep(milliseconds * 1000u); }

void SwitchToSelectedAccountOnLinux(LinuxSteamServices& services) {
  if (!RefusedUnderSteam(services)) SwitchToSelectedAccount(services);
}

void SwitchToNewAccountOnLinux(LinuxSteamServices& services) {
  if (!RefusedUnderSteam(services)) SwitchToNewAccount(services);
}

void SwitchToNamedAccountOnLinux(LinuxSteamServices& services, std::string_view accountName) {
  if (!RefusedUnderSteam(services)) SwitchToNamedAccount(services, accountName);
}
#endif  // defined(__linux__)
