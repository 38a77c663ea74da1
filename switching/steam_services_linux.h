#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Steam's part of the switch on Linux: this user's Steam of one installation
// (asked to shut down through the installation's own command, waited for),
// AutoLoginUser in its registry.vdf, its start with the program's own
// arguments, and its files for the check before a switch. The program's part
// (window, selector, prompt, message box, end) is left to a class derived
// from it, as SteamServices leaves it on Windows.
//
// The steps of the shared switch mean here:
// - steamState: FindRunningSteam (steam.pid, /proc or the host's ps, flatpak
//   ps), on a thread of its own with the window's events handled meanwhile:
//   a host command may take seconds (so does canStartSteam's search);
// - canSaveAutoLoginAccount: registry.vdf read, Steam's block found and
//   CanReplaceFile, the same code the save runs before it writes;
// - canStartSteam: the start command's program found as startSteam finds it;
// - askSteamToEnd: only when this user's Steam of the installation runs,
//   native, Flatpak or Snap alike: `-shutdown` written to the installation's
//   steam.pipe, which only the running client reads (SendToSteamPipe). Never
//   `steam -shutdown`: Steam's launcher starts a Steam to pass it on when no
//   client reads the pipe (one that ended a moment before, an older
//   launcher), and `flatpak run ... -shutdown` starts a sandbox of its own.
//   A client that reads no pipe is not asked, and is told of as running;
// - waitForSteamToEnd: until that Steam has ended, at most the shutdown
//   timeout (30 s), looking every 200 milliseconds and handling the window's
//   events in between (waitDispatchingEvents), then a settling half second;
//   stops early when the window is gone; nothing when nothing was asked.
//   A Steam still running after the timeout (a cloud sync, a download, a
//   game closing) is asked about (askToKeepWaiting): wait on, another
//   timeout, or stop waiting, which ends the switch with nothing written;
//   the question goes by itself when Steam ends while it is shown;
// - saveAutoLoginAccount: the value in registry.vdf's
//   Registry/HKCU/Software/Valve/Steam block, every other byte kept, the file
//   replaced safely (ReplaceFileContents). Steam on Linux keeps no
//   RememberPassword there;
// - saveFailedText: the Linux edition's own text (CurrentLinuxTexts), which
//   names registry.vdf;
// - startSteam: the installation's start command with the program's own
//   arguments appended exactly as it got them, as a list, started detached;
//   its program found on the host first, by full path (the host's PATH, then
//   the usual folders: a Flatpak's host helper may lack /usr/games in its
//   PATH); a native Steam with no `steam` found: its root's steam.sh; none
//   found: false, a start that did not happen. Through flatpak-spawn the
//   start is watched for a second: a host that refuses it is a start that
//   did not happen too;
// - readFilesForCheck: Steam's root's local.vdf, config/config.vdf and
//   config/loginusers.vdf, read only.
// - refusal: in Steam's Game Mode (IsGameModeSession) and when Steam started
//   Qorvix (IsLaunchedFromSteam: Qorvix would be ended by the very shutdown
//   it asks for); both are read once when the services are made.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_replace_linux.h"
#include "platform/host_command_linux.h"
#include "steam/steam_installation_linux.h"
#include "steam/steam_process_linux.h"
#include "switching/switch_sequence.h"

// What a LinuxSteamServices works with; the defaults are the real system's.
struct LinuxSteamSetup {
  SteamInstallation installation;
  // The program's own arguments, handed to Steam unchanged.
  std::vector<std::string> arguments;
  // How commands reach the host (through flatpak-spawn inside a Flatpak).
  HostCommands commands = HostCommands::ForThisProcess();
  // Where the host's programs (steam, flatpak, snap) are looked for when its
  // PATH has none.
  std::vector<std::string> programFolders = {"/usr/local/bin", "/usr/bin", "/bin", "/usr/local/games", "/usr/games"};
  // The file system calls of the registry.vdf write; null: the system's.
  FileOperations* fileOperations = nullptr;
  // How long a running Steam is given to end after -shutdown.
  unsigned shutdownTimeoutMilliseconds = 30000;
  // How long a start or shutdown through flatpak-spawn is watched: the host
  // refusing it ends flatpak-spawn at once with a failure.
  unsigned hostStartWatchMilliseconds = 1000;
  // How long a host command that tells Steam's state may take.
  unsigned stateCommandTimeoutMilliseconds = kSteamStateCommandMilliseconds;
  // Whether this is a gamescope session (IsGameModeSession at construction
  // when not given).
  std::optional<bool> gameMode;
  // Whether Steam started this process (IsLaunchedFromSteam at construction
  // when not given).
  std::optional<bool> launchedFromSteam;
};

// The user's answer when Steam, asked to end, still runs after the wait.
enum class SlowSteamAnswer {
  KeepWaiting,  // another wait as long
  StopWaiting,  // the switch ends; Steam goes on closing
  SteamEnded,   // Steam ended while the question was shown
};

class LinuxSteamServices : public SwitchServices {
 public:
  // In Steam's Game Mode (read once when the services are made: Steam
  // switches accounts there itself) and when Steam started Qorvix (a
  // non-Steam game of its library: Steam's shutdown would end Qorvix in the
  // middle of the switch): the Linux table's message, nothing touched.
  std::optional<SwitchRefusal> refusal() override;
  SteamState steamState() override;
  void askSteamToEnd() override;
  bool waitForSteamToEnd() override;
  bool canSaveAutoLoginAccount(std::string_view accountName) override;
  bool canStartSteam() override;
  bool saveAutoLoginAccount(std::string_view accountName) override;
  const char* saveFailedText() override;
  bool startSteam() override;
  SteamFilesForCheck readFilesForCheck() override;

 protected:
  explicit LinuxSteamServices(LinuxSteamSetup setup);
  ~LinuxSteamServices() = default;

  // Waits `milliseconds` while the program's events keep being handled. The
  // default only sleeps (no window); the program's class runs its event loop.
  virtual void waitDispatchingEvents(unsigned milliseconds);
  // The same, while a look at Steam (files, /proc, host commands that may
  // take seconds) runs on a thread of its own, in short turns; `busy` is true
  // around such a look, so that the program keeps its buttons from starting
  // anything meanwhile. The defaults only sleep and do nothing.
  virtual void dispatchEventsWhileLooking(unsigned milliseconds);
  virtual void showBusyWhileLooking(bool busy);

  // Steam was asked to end and still runs after the shutdown timeout: the
  // question (the Linux table's stillClosingTitle/Text, its wait button and
  // cancel). `steamHasEnded` may be asked while it is shown, every 200 ms;
  // once it says yes the question goes and the answer is SteamEnded.
  virtual SlowSteamAnswer askToKeepWaiting(const std::function<bool()>& steamHasEnded) = 0;

 private:
  // registry.vdf's text with AutoLoginUser set to `accountName`; nothing when
  // the file cannot be read, does not parse or lacks Steam's block.
  std::optional<std::string> RegistryTextFor(std::string_view accountName) const;
  // The installation's command, its program found on the host by full path;
  // for a native Steam without `steam`, its own steam.sh; nothing when no
  // program is found. The check before the switch and the start resolve it
  // alike.
  std::optional<std::vector<std::string>> ResolvedStartCommand() const;
  // Runs `look` on a thread of its own, the program's events handled
  // meanwhile (dispatchEventsWhileLooking), until it is done.
  void LookWithEventsFlowing(const std::function<void()>& look);
  // Until Steam has ended, at most `milliseconds`: Ended, TimedOut, or
  // WindowGone when the window was closed meanwhile.
  enum class WaitOutcome { Ended, TimedOut, WindowGone };
  WaitOutcome WaitUntilSteamEnds(unsigned milliseconds);

  LinuxSteamSetup setup_;
  bool gameMode_ = false;
  bool launchedFromSteam_ = false;
  bool shutdownAsked_ = false;
  // A look is underway: an event handled meanwhile (the question's timer)
  // that asks again gets no answer of its own (steamState: Unknown).
  bool looking_ = false;
};

#endif  // defined(__linux__)
