#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The real services of the switch that deal with Steam on Linux: its process
// (asked to shut down through the installation's own command), AutoLoginUser
// in its registry.vdf, the wait for it to end, and its start. The program's
// part (window, selector, prompt, message box, end) is left to a class derived
// from it, as SteamServices leaves it on Windows.
//
// The switch sequence is the same as on Windows; its steps mean here:
// - killProcessByName: when this user's Steam of the installation runs, runs
//   `<start command> -shutdown` (never when it does not: that would start one);
// - pause: waits until that Steam has ended, at most the shutdown timeout (30 s),
//   looking every 200 milliseconds and dispatching the window's events
//   in between (waitDispatchingEvents); stops early when the window is gone;
// - findProcessId: FindRunningSteam, the name is not used;
// - writeText(AutoLoginUser): the value in registry.vdf's
//   Registry/HKCU/Software/Valve/Steam block, every other byte kept, the file
//   replaced safely (ReplaceFileContents);
// - writeNumber(RememberPassword): registry.vdf has no such value; done;
// - readText/startProcess: the installation's start command with the
//   program's own arguments appended exactly as it got them, started detached
//   (a native Steam without `steam` on PATH: its root's steam.sh).
// - readFilesForCheck: Steam's root's local.vdf, config/config.vdf and
//   config/loginusers.vdf, read only;
// - inGameMode: IsGameModeSession or IsLaunchedFromSteam, read once when the
//   services are made: started by Steam, Qorvix would be ended by the very
//   shutdown it asks for, so it refuses there as in Game Mode;
// - showGameModeRefusal and writeFailedText: the Linux edition's own texts
//   (CurrentLinuxTexts): Game Mode's refusal, or the one of a Qorvix started
//   from Steam outside it; the latter naming registry.vdf.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_replace_linux.h"
#include "platform/host_command_linux.h"
#include "platform/steam_installation_linux.h"
#include "switching/switch_sequence.h"

// What a LinuxSteamServices works with; the defaults are the real system's.
struct LinuxSteamSetup {
  SteamInstallation installation;
  // The program's own arguments, handed to Steam unchanged.
  std::vector<std::string> arguments;
  // How commands reach the host (through flatpak-spawn inside a Flatpak).
  HostCommands commands = HostCommands::ForThisProcess();
  // The file system calls of the registry.vdf write; null: the system's.
  FileOperations* fileOperations = nullptr;
  // How long a running Steam is given to end after -shutdown.
  unsigned shutdownTimeoutMilliseconds = 30000;
  // Whether this is a gamescope session (IsGameModeSession at construction
  // when not given).
  std::optional<bool> gameMode;
  // Whether Steam started this process (IsLaunchedFromSteam at construction
  // when not given).
  std::optional<bool> launchedFromSteam;
};

class LinuxSteamServices : public SwitchServices {
 public:
  void killProcessByName(std::string_view name) override;
  int findProcessId(std::string_view name) override;
  // Overridable so that the program can show it is busy around the wait
  // (disable its buttons, a busy cursor) and call this one inside.
  void pause(unsigned milliseconds) override;
  bool writeText(std::string_view path, std::string_view text) override;
  bool writeNumber(std::string_view path, std::uint32_t number) override;
  std::u16string readText(std::string_view path) override;
  int startProcess(std::u16string_view program, std::u16string_view directory,
                   std::u16string_view commandLine) override;
  // Linux hands Steam the argument list itself (startProcess); the Windows
  // command-line form is not used.
  std::u16string_view passThroughArguments() override { return {}; }
  bool inGameMode() override { return gameMode_ || launchedFromSteam_; }
  void showGameModeRefusal() override;
  // local.vdf, config/config.vdf and config/loginusers.vdf below Steam's root.
  SteamFilesForCheck readFilesForCheck() override;
  // Names registry.vdf in Steam's folder, not the registry.
  const char* writeFailedText() override;

  const SteamInstallation& installation() const { return setup_.installation; }

 protected:
  explicit LinuxSteamServices(LinuxSteamSetup setup);
  ~LinuxSteamServices() = default;

  // Waits `milliseconds` while the program's events keep being handled. The
  // default only sleeps (no window); the program's class runs its event loop.
  virtual void waitDispatchingEvents(unsigned milliseconds);

 private:
  // The installation's command with `arguments` appended, started detached;
  // for a native Steam, its own steam.sh when `steam` cannot be run.
  bool StartSteamCommand(const std::vector<std::string>& arguments);

  LinuxSteamSetup setup_;
  bool gameMode_ = false;
  bool launchedFromSteam_ = false;
  bool shutdownAsked_ = false;
};
#endif  // defined(__linux__)
