#include "switching/actions.h"

#include <windows.h>

#include "app/program_state.h"
#include "platform/toolkit.h"
#include "switching/steam_services.h"
#include "switching/switch_sequence.h"

namespace {

bool MainWindowExists() { return IsWindow(State().mainWindowHandle) != FALSE; }
int CurrentSelection() { return State().accountSelector.CurSel(); }
std::string ItemText(int n) { return State().accountSelector.ItemText(n); }
std::string AskText(std::string_view prompt, std::string_view title, std::string_view initial) {
  return InputBox(prompt, title, initial);
}
// The exact UTF-16 form: the GBK PassThroughArguments would lose what GBK lacks.
std::u16string PassThrough() { return State().PassThroughArgumentsUtf16; }
void ShowMessage(std::string_view title, std::string_view text) {
  MsgBox(State().mainWindowHandle, text, title, MB_ICONINFORMATION);
}
void End() { EndProgram(); }

SwitchServices ProgramServices() {
  SwitchServices services{};
  UseSteamServices(services);
  services.mainWindowExists = &MainWindowExists;
  services.currentSelection = &CurrentSelection;
  services.itemText = &ItemText;
  services.inputBox = &AskText;
  services.passThroughArguments = &PassThrough;
  services.showMessage = &ShowMessage;
  services.endProgram = &End;
  return services;
}

}  // namespace

void SwitchAndLaunch() { SwitchToSelectedAccount(ProgramServices()); }

void LaunchNewAccount() { SwitchToNewAccount(ProgramServices()); }
