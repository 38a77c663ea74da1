// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "switching/steam_services_linux.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "catalogue/key_values.h"
#include "platform/display_language_linux.h"
#include "platform/file_replace_linux.h"
#include "steam/game_mode_linux.h"
#include "steam/steam_client.h"
#include "steam/steam_launch_linux.h"
#include "steam/steam_pipe_linux.h"
#include "platform/whole_file_linux.h"

namespace {

// How often the wait for Steam's end looks again.
constexpr unsigned kLookEveryMilliseconds = 200;
// How long the window's events wait at most while Steam is looked at.
constexpr unsigned kEventTurnMilliseconds = 10;
}  // namespace

LinuxSteamServices::LinuxSteamServices(LinuxSteamSetup setup)
    : setup_(std::move(setup)),
      gameMode_(setup_.gameMode.value_or(IsGameModeSession())),
      launchedFromSteam_(setup_.launchedFromSteam ? *setup_.launchedFromSteam : IsLaunchedFromSteam()) {}

void LinuxSteamServices::LookWithEventsFlowing(const std::function<void()>& look) {
  looking_ = true;
  showBusyWhileLooking(true);
  // The look's end is waited for in short turns, each ended early when the
  // look is done, and the events that came meanwhile are handled after each:
  // a quick look costs no fixed turn, a slow one never holds the window.
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread worker([&] {
    look();
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ended.notify_one();
  });
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (ended.wait_for(lock, std::chrono::milliseconds(kEventTurnMilliseconds), [&] { return done; })) break;
    }
    dispatchEventsWhileLooking(0);
  }
  worker.join();
  showBusyWhileLooking(false);
  looking_ = false;
}

SteamState LinuxSteamServices::steamState() {
  // Asked again from an event handled during a look (the question's timer):
  // no answer yet, which no caller takes for an ended Steam.
  if (looking_) return SteamState::Unknown;
  std::int32_t pid = kProcessUnknown;
  LookWithEventsFlowing(
      [&] { pid = FindRunningSteam(setup_.installation, setup_.commands, setup_.stateCommandTimeoutMilliseconds); });
  return SteamStateOfProcessId(pid);
}

void LinuxSteamServices::askSteamToEnd() {
  // Only a Steam of this user's known to run now is asked, and only through
  // its steam.pipe, which only a running client reads: `steam -shutdown`
  // starts a Steam when its launcher finds no client reading the pipe (one
  // that ended a moment before, an older launcher), and `flatpak run ...`
  // starts a sandbox of its own. A pipe without a reader is a Steam not
  // asked; the wait then has nothing to wait for, and a Steam still seen
  // running is told of.
  if (steamState() != SteamState::Running) return;
  // The window was closed while Steam was looked at: the program is ending.
  if (!mainWindowExists()) return;
  shutdownAsked_ = SendToSteamPipe(SteamPipePath(setup_.installation), {"-shutdown"}) || shutdownAsked_;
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
    waitDispatchingEvents(steam::kSteamSettleMilliseconds);
    return true;
  }
}

std::optional<std::string> LinuxSteamServices::RegistryTextFor(std::string_view accountName) const {
  const FileContents original = ReadWholeFile(setup_.installation.registryFile, steam::kFileMaxBytes);
  if (original.status != FileStatus::Read) return std::nullopt;
  return SetKeyValuesText(original.bytes, {"Registry", "HKCU", "Software", "Valve", "Steam"}, "AutoLoginUser",
                          accountName);
}

bool LinuxSteamServices::canSaveAutoLoginAccount(std::string_view accountName) {
  // What the save below needs, found the way it finds it: the text with the
  // value set, and a file its replacement would take on.
  return RegistryTextFor(accountName).has_value() && CanReplaceFile(setup_.installation.registryFile);
}

bool LinuxSteamServices::saveAutoLoginAccount(std::string_view accountName) {
  const std::optional<std::string> updated = RegistryTextFor(accountName);
  if (!updated) return false;
  FileOperations system;
  return ReplaceFileContents(setup_.installation.registryFile, *updated,
                             setup_.fileOperations ? *setup_.fileOperations : system);
}

const char* LinuxSteamServices::saveFailedText() { return CurrentLinuxTexts().writeFailedText; }

bool LinuxSteamServices::canStartSteam() {
  bool found = false;
  LookWithEventsFlowing([&] { found = ResolvedStartCommand().has_value(); });
  return found;
}

bool LinuxSteamServices::startSteam() {
  std::optional<std::vector<std::string>> command;
  LookWithEventsFlowing([&] { command = ResolvedStartCommand(); });
  if (!command) return false;
  command->insert(command->end(), setup_.arguments.begin(), setup_.arguments.end());
  const HostCommands& host = setup_.commands;
  // Natively a started program has started; through flatpak-spawn only a
  // host that has not refused it within the watch.
  return host.StartDetached(*command, host.ThroughFlatpakSpawn() ? setup_.hostStartWatchMilliseconds : 0);
}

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

std::optional<std::vector<std::string>> LinuxSteamServices::ResolvedStartCommand() const {
  std::vector<std::string> command = setup_.installation.startCommand;
  if (command.empty()) return std::nullopt;
  const HostCommands& host = setup_.commands;
  const unsigned timeout = setup_.stateCommandTimeoutMilliseconds;
  // Found first, by full path: through flatpak-spawn a program the host
  // cannot find still "starts" (flatpak-spawn itself did), so a start that
  // cannot happen would go unseen.
  if (const std::optional<std::string> program = host.FindProgram(command.front(), setup_.programFolders, timeout)) {
    command.front() = *program;
    return command;
  }
  // A native Steam whose `steam` is nowhere to be found: Steam's own
  // launcher in its root.
  if (setup_.installation.kind == SteamInstallKind::Native && !setup_.installation.root.empty() &&
      host.IsExecutableFile(setup_.installation.root + "/steam.sh", timeout))
    return std::vector<std::string>{setup_.installation.root + "/steam.sh"};
  return std::nullopt;
}

void LinuxSteamServices::waitDispatchingEvents(unsigned milliseconds) { usleep(milliseconds * 1000u); }

void LinuxSteamServices::dispatchEventsWhileLooking(unsigned milliseconds) { usleep(milliseconds * 1000u); }

void LinuxSteamServices::showBusyWhileLooking(bool) {}

// Where a switch would fight Steam: in Game Mode (Steam switches accounts
// there itself; its advice holds whoever started Qorvix there) and when Steam
// started Qorvix (its shutdown would end Qorvix halfway).
std::optional<SwitchRefusal> LinuxSteamServices::refusal() {
  const LinuxTexts& texts = CurrentLinuxTexts();
  if (gameMode_) return SwitchRefusal{texts.gameModeTitle, texts.gameModeText};
  if (launchedFromSteam_) return SwitchRefusal{texts.steamLaunchTitle, texts.steamLaunchText};
  return std::nullopt;
}
#endif  // defined(__linux__)
