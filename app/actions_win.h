#pragma once
// The Windows program's services for the switch (switching/switch_sequence.h):
// Steam's side from SteamServices, the program's side (the window's selector,
// the prompt, the message box, the window held during the wait, the end) over
// the program's state it is given.
#include <windows.h>

#include <string>
#include <string_view>

#include "app/program_state_win.h"
#include "switching/steam_services_win.h"

class ProgramServices final : public SteamServices {
 public:
  explicit ProgramServices(ProgramState& state) : state_(state) {}

  bool mainWindowExists() override;
  std::string selectedAccountName() override;
  std::string inputBox(std::string_view prompt, std::string_view title) override;
  void showMessage(std::string_view title, std::string_view text) override;
  bool askToGoOn(std::string_view title, std::string_view text) override;
  void endProgram() override;
  // The selector is fixed while Steam is awaited: the name being switched to
  // was read before, and the window shows no other. The focus it had comes
  // back with it (a disabled control loses it).
  void holdWindow(bool held) override;

 protected:
  std::u16string_view passThroughArguments() override;

 private:
  ProgramState& state_;
  bool selectorHadFocus_ = false;
};
