// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "app/shortcut_linux.h"

#include <QEventLoop>
#include <QTimer>

#include "app/dialogs_linux.h"
#include "platform/display_language.h"
#include "platform/display_language_linux.h"
#include "steam/steam_installation_linux.h"
#include "switching/steam_services_linux.h"
#include "switching/switch_sequence.h"

namespace {

constexpr int kSwitched = 0;
constexpr int kNotSwitched = 1;

// Steam's services with no window behind them: each box is a window of its
// own (no owner), and nothing can close a window during the wait. There is
// no selector or prompt: the name comes from the command line.
class ShortcutServices final : public LinuxSteamServices {
 public:
  explicit ShortcutServices(LinuxSteamSetup setup) : LinuxSteamServices(std::move(setup)) {}

  bool mainWindowExists() override { return true; }
  std::string selectedAccountName() override { return {}; }
  std::string inputBox(std::string_view, std::string_view) override { return {}; }
  void showMessage(std::string_view title, std::string_view text) override {
    ShowMessageBox(nullptr, CurrentTexts(), title, text);
  }
  bool askToGoOn(std::string_view title, std::string_view text) override {
    return AskGoOn(nullptr, CurrentTexts(), title, text);
  }
  void endProgram() override { started_ = true; }
  void holdWindow(bool) override {}

  // Whether the switch got as far as starting Steam.
  bool Started() const { return started_; }

 protected:
  void waitDispatchingEvents(unsigned milliseconds) override {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
  }
  SlowSteamAnswer askToKeepWaiting(const std::function<bool()>& steamHasEnded) override {
    return AskKeepWaiting(nullptr, CurrentTexts(), CurrentLinuxTexts(), steamHasEnded);
  }

 private:
  bool started_ = false;
};

}  // namespace

int SwitchFromShortcut(const std::string& accountName, const std::vector<std::string>& steamArguments) {
  LinuxSteamSetup setup;
  setup.arguments = steamArguments;
  // An empty name gets the option's usage from the switch itself, Steam
  // unlooked-for; any other name needs a Steam, as the window does.
  if (accountName.empty()) {
    ShortcutServices services(std::move(setup));
    SwitchToNamedAccount(services, accountName);
    return kNotSwitched;
  }
  std::vector<SteamInstallation> installations = FindUserSteamInstallations();
  if (installations.empty()) {
    ShowMessageBox(nullptr, CurrentTexts(), CurrentTexts().failedTitle, CurrentTexts().steamFolderUnreadable);
    return kNotSwitched;
  }
  setup.installation = std::move(installations.front());
  ShortcutServices services(std::move(setup));
  SwitchToNamedAccount(services, accountName);
  return services.Started() ? kSwitched : kNotSwitched;
}
#endif  // defined(__linux__)
