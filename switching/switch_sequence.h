#pragma once
// The steps of a switch, written once over an interface of services so that the
// start and new buttons share them and the order of every step can be checked
// without Windows. The program passes the real services. Texts are UTF-8, but
// for what goes from Windows back to Windows unchanged: Steam's path and folder
// and the pass-through arguments are UTF-16 (char16_t) from end to end.
#include <cstdint>
#include <string>
#include <string_view>

#include "switching/switch_check.h"

// The switch's effects on the world. The program's services derive from it;
// the tests' fakes too, and keep what they answer and record as members.
class SwitchServices {
 public:
  SwitchServices(const SwitchServices&) = delete;
  SwitchServices& operator=(const SwitchServices&) = delete;

  // Steam's process.
  virtual void killProcessByName(std::string_view name) = 0;
  // A process id, -1 when none runs, another negative value when that cannot
  // be told (Steam may be running).
  virtual int findProcessId(std::string_view name) = 0;
  // Waits while the program's window messages keep being dispatched.
  virtual void pause(unsigned milliseconds) = 0;
  // Values below HKEY_CURRENT_USER, addressed by "key\value" paths.
  virtual bool writeText(std::string_view path, std::string_view text) = 0;
  virtual bool writeNumber(std::string_view path, std::uint32_t number) = 0;
  virtual std::u16string readText(std::string_view path) = 0;
  // Process id, or -1 when the process was not created.
  virtual int startProcess(std::u16string_view program, std::u16string_view directory,
                           std::u16string_view commandLine) = 0;
  // Steam's files that tell whether a switch will land (switch_check.h), each
  // read whole; never written, locked or renamed. Empty where one is missing.
  virtual SteamFilesForCheck readFilesForCheck() = 0;
  // The program: whether its main window still exists, its account selector
  // (1-based, 0 = none), the name prompt, its pass-through arguments (kept by
  // the services for as long as they live), its message box and its end.
  virtual bool mainWindowExists() = 0;
  virtual int currentSelection() = 0;
  virtual std::string itemText(int n) = 0;
  virtual std::string inputBox(std::string_view prompt, std::string_view title, std::string_view initial) = 0;
  virtual std::u16string_view passThroughArguments() = 0;
  virtual void showMessage(std::string_view title, std::string_view text) = 0;
  // A question with the buttons go on (left) and cancel (right); Escape and
  // the close box cancel. True only for go on.
  virtual bool askToGoOn(std::string_view title, std::string_view text) = 0;
  virtual void endProgram() = 0;
  // Whether Steam switches accounts by itself here and must be left alone (the
  // Steam Deck's Game Mode on Linux). Never on Windows.
  virtual bool inGameMode() { return false; }
  // Tells the user why the switch is refused there, in the texts of the
  // edition that has such a mode (only the Linux edition carries them).
  virtual void showGameModeRefusal() {}
  // The text shown when writeText or writeNumber fails: it names where Steam
  // keeps the account (the registry on Windows).
  virtual const char* writeFailedText();

 protected:
  SwitchServices() = default;
  // Never deleted through this interface, so no virtual destructor.
  ~SwitchServices() = default;
};

// Both buttons first refuse in Game Mode, with a message, touching nothing.

// Start button: the selection check; then, before anything is ended, whether
// Steam's files say the switch would stop short of the account (its password
// form, its account picker, its offline question): if so the user is told why
// and goes on or cancels. Then the switch to the selected account.
void SwitchToSelectedAccount(SwitchServices& services);

// New button: asks for a name; an empty answer ends the action silently, any
// other text (blanks included, nothing trimmed) is switched to. Not checked:
// a new account needs its password anyway.
void SwitchToNewAccount(SwitchServices& services);

// The command line Steam is started with: the program path in double quotes,
// one blank, then the pass-through arguments (which bring their own leading
// blanks). Nothing is trimmed.
std::u16string BuildSteamCommandLine(std::u16string_view steamExe, std::u16string_view passThroughArguments);

// The question's text: one paragraph per reason, in the current language,
// with a blank line between them. Empty when there is no reason.
std::string SwitchCheckText(const SwitchReasons& reasons);
