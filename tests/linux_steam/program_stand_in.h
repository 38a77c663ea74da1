#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The program's part of the Linux switch for tests of the real services
// against a fake $HOME, and the steps those tests share.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "steam/steam_process_linux.h"
#include "switching/steam_services_linux.h"
#include "tests/linux_steam/fake_home.h"

namespace linux_test {

// The program's part: a selector with two accounts, a prompt that answers
// `typed`, and the messages and the end recorded.
class ProgramStandIn final : public LinuxSteamServices {
 public:
  explicit ProgramStandIn(LinuxSteamSetup setup) : LinuxSteamServices(std::move(setup)) {}

  std::vector<std::string> items{"player_one", "player_two"};
  int selection = 2;
  std::string typed;
  std::vector<std::string> messages;  // titles
  std::string lastMessageText;
  bool ended = false;
  bool windowOpen = true;
  bool closeInWait = false;  // the close box clicked while Steam is awaited
  bool goOn = true;          // the answer to the question before a switch
  int waits = 0;
  // The answers to the question about a Steam still closing, in turn; once
  // they run out, StopWaiting. SteamEnded: the question waits, looking as
  // the program's does, until Steam has ended.
  std::vector<SlowSteamAnswer> slowAnswers;
  int slowQuestions = 0;
  // Each look at Steam (its start and end) and each turn of the events
  // during it, in order, with its time.
  enum class Mark { LookBegins, Turn, LookEnds };
  std::vector<std::pair<Mark, std::chrono::steady_clock::time_point>> looks;

  bool mainWindowExists() override { return windowOpen; }
  std::string selectedAccountName() override {
    return selection >= 1 && selection <= 2 ? items[selection - 1] : std::string();
  }
  std::string inputBox(std::string_view, std::string_view) override { return typed; }
  void showMessage(std::string_view title, std::string_view text) override {
    messages.emplace_back(title);
    lastMessageText = text;
  }
  bool askToGoOn(std::string_view title, std::string_view) override {
    messages.emplace_back(title);
    return goOn;
  }
  void endProgram() override { ended = true; }
  void holdWindow(bool) override {}

 protected:
  SlowSteamAnswer askToKeepWaiting(const std::function<bool()>& steamHasEnded) override {
    ++slowQuestions;
    if (slowAnswers.empty()) return SlowSteamAnswer::StopWaiting;
    const SlowSteamAnswer answer = slowAnswers.front();
    slowAnswers.erase(slowAnswers.begin());
    if (answer == SlowSteamAnswer::SteamEnded)
      EXPECT_TRUE(WaitFor([&] { return steamHasEnded(); })) << "Steam never ended while the question was shown";
    return answer;
  }
  void dispatchEventsWhileLooking(unsigned milliseconds) override {
    looks.emplace_back(Mark::Turn, std::chrono::steady_clock::now());
    LinuxSteamServices::dispatchEventsWhileLooking(milliseconds);
  }
  void showBusyWhileLooking(bool busy) override {
    looks.emplace_back(busy ? Mark::LookBegins : Mark::LookEnds, std::chrono::steady_clock::now());
  }
  void waitDispatchingEvents(unsigned milliseconds) override {
    ++waits;
    if (closeInWait) windowOpen = false;
    LinuxSteamServices::waitDispatchingEvents(milliseconds);
  }
};

inline SteamInstallation Only(const FakeHome&) {
  const std::vector<SteamInstallation> found = FindUserSteamInstallations();
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? SteamInstallation{} : found.front();
}

// Starts the installation's Steam (a stand-in) and waits until it runs.
inline int StartSteam(const SteamInstallation& installation) {
  const HostCommands commands(false);
  EXPECT_TRUE(commands.StartDetached(installation.startCommand));
  int pid = kNoProcess;
  EXPECT_TRUE(WaitFor([&] { return (pid = FindRunningSteam(installation, commands)) >= 0; }));
  return pid;
}

}  // namespace linux_test
#endif  // defined(__linux__)
