#include "app/actions_win.h"

#include <windows.h>

#include "app/program_state_win.h"
#include "toolkit/toolkit_win.h"
#include "switching/steam_services_win.h"
#include "switching/switch_sequence.h"

namespace {

// Steam's services and the program's own: its window, selector, name prompt,
// arguments, message box, question and end.
class ProgramServices final : public SteamServices {
 public:
  bool mainWindowExists() override { return IsWindow(State().mainWindowHandle) != FALSE; }
  int currentSelection() override { return State().accountSelector.CurSel(); }
  std::string itemText(int n) override { return State().accountSelector.ItemText(n); }
  std::string inputBox(std::string_view prompt, std::string_view title, std::string_view initial) override {
    return InputBox(prompt, title, initial);
  }
  void showMessage(std::string_view title, std::string_view text) override {
    MsgBox(State().mainWindowHandle, text, title, MessageIcon::Information);
  }
  bool askToGoOn(std::string_view title, std::string_view text) override {
    return AskGoOn(State().mainWindowHandle, text, title);
  }
  void endProgram() override { EndProgram(); }
  // The selector is fixed while Steam is awaited: the name being switched to
  // was read before, and the window shows no other. The focus it had comes
  // back with it (a disabled control loses it).
  bool waitForSteamToEnd() override {
    const HWND selector = State().accountSelector.Handle();
    const bool focused = GetFocus() == selector;
    EnableWindow(selector, FALSE);
    const bool waited = SteamServices::waitForSteamToEnd();
    EnableWindow(selector, TRUE);
    if (focused) SetFocus(selector);
    return waited;
  }

 protected:
  std::u16string_view passThroughArguments() override { return State().PassThroughArguments; }
};

// It holds nothing (each call asks the program's state), so one made at compile
// time serves both buttons.
constinit ProgramServices programServices;

}  // namespace

void SwitchAndLaunch() { SwitchToSelectedAccount(programServices); }

void LaunchNewAccount() { SwitchToNewAccount(programServices); }
