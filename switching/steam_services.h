#pragma once
// The real services of the switch that deal with Steam: its process (by name),
// its values below HKEY_CURRENT_USER, the settling pause, the start and the
// reading of its files for the check before a switch. The
// program's part (selector, prompt, message box, end) is left to a class
// derived from it.
#include <utility>

#include "platform/unique_handle.h"
#include "switching/switch_sequence.h"

// How long the pause after a kill goes on waiting for the ended Steam to go:
// TerminateProcess returns before the process is gone, and a large Steam (its
// browser helpers, a virus scanner looking at it on exit) can take seconds.
inline constexpr unsigned kSteamEndWaitMilliseconds = 5000;

class SteamServices : public SwitchServices {
 public:
  // Keeps the ended process for the pause that follows.
  void killProcessByName(std::string_view name) override;
  int findProcessId(std::string_view name) override;
  // At least `milliseconds`; then, when a kill ended a process, until that
  // process is gone, up to kSteamEndWaitMilliseconds in all. Messages keep
  // being dispatched throughout.
  void pause(unsigned milliseconds) override;
  bool writeText(std::string_view path, std::string_view text) override;
  bool writeNumber(std::string_view path, std::uint32_t number) override;
  std::u16string readText(std::string_view path) override;
  int startProcess(std::u16string_view program, std::u16string_view directory,
                   std::u16string_view commandLine) override;
  SteamFilesForCheck readFilesForCheck() override;

 protected:
  SteamServices() = default;
  ~SteamServices() = default;

  // The process the next pause waits for (what killProcessByName keeps).
  void awaitEnd(UniqueProcess process) { ended_ = std::move(process); }

 private:
  UniqueProcess ended_;
};
