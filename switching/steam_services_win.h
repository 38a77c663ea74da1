#pragma once
// Steam's part of the switch on Windows: the steam.exe of the user's own
// session (ended, waited for, looked for), AutoLoginUser and RememberPassword
// below HKEY_CURRENT_USER, Steam started from SteamExe in SteamPath with the
// program's arguments after it, and Steam's files for the check before a
// switch. The program's part (selector, prompt, message box, arguments, end)
// is left to a class derived from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/unique_handle_win.h"
#include "switching/switch_sequence.h"

// How long the wait goes on, in all, for the ended Steam to go: TerminateProcess
// returns before the process is gone, and a large Steam (its browser helpers,
// a virus scanner looking at it on exit) can take seconds.
inline constexpr unsigned kSteamEndWaitMilliseconds = 5000;

// The command line Steam is started with: the program path in double quotes,
// one blank, then the pass-through arguments (which bring their own leading
// blanks). Nothing is trimmed.
std::u16string BuildSteamCommandLine(std::u16string_view steamExe, std::u16string_view passThroughArguments);

class SteamServices : public SwitchServices {
 public:
  // None: the Windows edition switches wherever it runs.
  std::optional<SwitchRefusal> refusal() override { return std::nullopt; }
  // The session's steam.exe (FindProcessId), "steam.exe" with only ASCII
  // letters folded.
  SteamState steamState() override;
  // Always yes: the user's own HKEY_CURRENT_USER takes the values, and a
  // missing SteamExe is told only after both are written.
  bool canSaveAutoLoginAccount(std::string_view) override { return true; }
  bool canStartSteam() override { return true; }
  // Ends the session's steam.exe (KillProcessByName) and keeps its handle for
  // the wait.
  void askSteamToEnd() override;
  // At least steam::kSteamSettleMilliseconds; then, when a Steam was ended, until it
  // is gone, up to kSteamEndWaitMilliseconds in all. Messages keep being
  // dispatched throughout.
  bool waitForSteamToEnd() override;
  // AutoLoginUser (the name, REG_SZ), then, only once that is written,
  // RememberPassword (1, REG_DWORD).
  bool saveAutoLoginAccount(std::string_view accountName) override;
  // Names the registry.
  const char* saveFailedText() override;
  // SteamExe in SteamPath (as stored, UTF-16), with BuildSteamCommandLine's
  // line of the program's pass-through arguments.
  bool startSteam() override;
  // %LOCALAPPDATA%\Steam\local.vdf, config\config.vdf and
  // config\loginusers.vdf below SteamPath.
  SteamFilesForCheck readFilesForCheck() override;

 protected:
  SteamServices() = default;
  ~SteamServices() = default;

  // The program's arguments for Steam, as the command line held them.
  virtual std::u16string_view passThroughArguments() = 0;

  // The Win32 seams below the steps, for tests that make Windows refuse one
  // or watch what was started. A value below HKEY_CURRENT_USER by its
  // "key\value" path; the start (CreateProcessW): the process id or -1.
  virtual bool writeRegistryText(std::string_view path, std::string_view text);
  virtual bool writeRegistryNumber(std::string_view path, std::uint32_t number);
  virtual std::int32_t startProcess(std::wstring_view program, std::wstring_view directory,
                                    std::wstring_view commandLine);

  // The process the next wait waits for (what askSteamToEnd keeps).
  void awaitEnd(UniqueProcess process) { ended_ = std::move(process); }

 private:
  UniqueProcess ended_;
};
