#pragma once
// The real services of the switch that deal with Steam: its process (by name),
// its values below HKEY_CURRENT_USER, the settling pause, the start and the
// reading of its files for the check before a switch. The
// program's part (selector, prompt, message box, end) is left to a class
// derived from it.
#include "switching/switch_sequence.h"

class SteamServices : public SwitchServices {
 public:
  void killProcessByName(std::string_view name) override;
  int findProcessId(std::string_view name) override;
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
};
