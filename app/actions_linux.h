#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux program's services for the switch: Steam's side from
// LinuxSteamServices, the program's side (the window's selector, the prompt,
// the message box, the window held during the wait, the end) from the Qt window.
#include "app/main_window_linux.h"
#include "switching/steam_services_linux.h"

class QtProgramServices final : public LinuxSteamServices {
 public:
  QtProgramServices(MainWindow& window, LinuxSteamSetup setup);

  bool mainWindowExists() override;
  std::string selectedAccountName() override;
  std::string inputBox(std::string_view prompt, std::string_view title) override;
  void showMessage(std::string_view title, std::string_view text) override;
  bool askToGoOn(std::string_view title, std::string_view text) override;
  // Quits the event loop: the program ends with exit code 0 once the click's
  // handler has returned.
  void endProgram() override;
  // While Steam is awaited: the buttons and the selector disabled and a busy
  // cursor.
  void holdWindow(bool held) override;

  // Whether endProgram has been called.
  bool Ended() const { return ended_; }

 protected:
  void waitDispatchingEvents(unsigned milliseconds) override;
  // The event loop in turns while Steam is looked at, the window busy.
  void dispatchEventsWhileLooking(unsigned milliseconds) override;
  void showBusyWhileLooking(bool busy) override;
  // The question over the busy window (AskKeepWaiting).
  SlowSteamAnswer askToKeepWaiting(const std::function<bool()>& steamHasEnded) override;

 private:
  // Busy while anything needs it (the wait, a look within it).
  void HoldBusy(bool busy);

  MainWindow& window_;
  bool ended_ = false;
  int busyHolds_ = 0;
};
#endif  // defined(__linux__)
