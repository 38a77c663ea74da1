#include "app/shortcut_win.h"

#include <windows.h>

#include "app/program_state_win.h"
#include "platform/display_language.h"
#include "platform/registry_win.h"
#include "steam/steam_client_win.h"
#include "toolkit/toolkit_win.h"
#include "platform/wide_text_win.h"
#include "switching/steam_services_win.h"
#include "switching/switch_sequence.h"

namespace {

// What a launcher reads when Steam was not started for the account.
constexpr int kNotSwitched = 1;

// Steam's services with no window behind them: every box stands alone (no
// owner, so its own taskbar button), and nothing can close a window during
// the wait. There is no selector or prompt: the name comes from the command
// line.
class ShortcutServices final : public SteamServices {
 public:
  explicit ShortcutServices(std::u16string_view arguments) : arguments_(arguments) {}

  bool mainWindowExists() override { return true; }
  std::string selectedAccountName() override { return {}; }
  std::string inputBox(std::string_view, std::string_view) override { return {}; }
  void showMessage(std::string_view title, std::string_view text) override {
    MsgBox(nullptr, text, title, MessageIcon::Information);
  }
  bool askToGoOn(std::string_view title, std::string_view text) override { return AskGoOn(nullptr, text, title); }
  void endProgram() override { EndProgram(); }
  void holdWindow(bool) override {}

 protected:
  std::u16string_view passThroughArguments() override { return arguments_; }

 private:
  std::u16string_view arguments_;
};

}  // namespace

void SwitchFromShortcut(std::u16string_view accountName, std::u16string_view passThroughArguments) {
  // An empty name gets the option's usage from the switch itself, Steam's
  // folder unlooked-for; any other name needs Steam's folder, as the window
  // does.
  if (!accountName.empty() && ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue).empty()) {
    MsgBox(nullptr, CurrentTexts().steamFolderUnreadable, CurrentTexts().failedTitle, MessageIcon::Information);
    EndProgram(kNotSwitched);
  }
  ShortcutServices services(passThroughArguments);
  SwitchToNamedAccount(services, WideToUtf8(ToWide(accountName)));
  EndProgram(kNotSwitched);
}
