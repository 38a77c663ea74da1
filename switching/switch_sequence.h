#pragma once
// The steps of a switch, written once over an interface of services in
// Steam's own terms, so that the start and new buttons of both editions share
// them and the order of every step can be checked without Windows or Steam.
// Each edition passes its real services. Texts are UTF-8.
#include <optional>
#include <string>
#include <string_view>

#include "steam/steam_client.h"
#include "switching/switch_check.h"

// Why this edition will not switch here at all, as the user is told it.
struct SwitchRefusal {
  const char* title;
  const char* text;
};

// The switch's effects on the world: what is done to Steam, and what the
// program's window shows and answers. Each edition's Steam services derive
// from it (steam_services_win.h, steam_services_linux.h), and the program's
// services from those; the tests' fakes too, keeping what they answer and
// record as members.
class SwitchServices {
 public:
  SwitchServices(const SwitchServices&) = delete;
  SwitchServices& operator=(const SwitchServices&) = delete;

  // ---- Steam
  // Whether no switch may be made here at all (asked first, before anything
  // is read, asked or touched): the message that says why, or nothing.
  virtual std::optional<SwitchRefusal> refusal() = 0;
  // Whether this user's Steam runs now. Unknown when that cannot be told: the
  // sequence counts it as running.
  virtual SteamState steamState() = 0;
  // Before Steam is asked to end: whether the account could be saved and
  // whether Steam could be started, as far as can be told now, changing
  // nothing. A "no" ends the switch with the message its failure would show,
  // Steam left running; a "yes" is no promise (the save and the start can
  // still fail, and say so).
  virtual bool canSaveAutoLoginAccount(std::string_view accountName) = 0;
  virtual bool canStartSteam() = 0;
  // Asks a running Steam of this user's to end; nothing when none runs. Never
  // starts one.
  virtual void askSteamToEnd() = 0;
  // Gives the Steam asked to end the time to go, with the window's events
  // flowing (an edition may return early when the window was closed
  // meanwhile; the sequence asks mainWindowExists afterwards either way).
  // Whether it went is asked of steamState afterwards. False only when the user chose
  // to stop waiting for a Steam that takes long to close: the switch ends
  // there, nothing written and nothing started.
  virtual bool waitForSteamToEnd() = 0;
  // Makes Steam sign into `accountName` by itself at its next start; false
  // when that could not be saved (part of it may have been).
  virtual bool saveAutoLoginAccount(std::string_view accountName) = 0;
  // What the user is told when saveAutoLoginAccount fails: it names where
  // this edition's Steam keeps the account.
  virtual const char* saveFailedText() = 0;
  // Starts Steam with the program's own arguments, exactly as it got them;
  // false when it could not be started.
  virtual bool startSteam() = 0;
  // Steam's files that tell whether a switch will land (switch_check.h), each
  // read whole; never written, locked or renamed. Empty where one is missing
  // or cannot be read.
  virtual SteamFilesForCheck readFilesForCheck() = 0;

  // ---- The program
  // Whether its main window still exists; the name of the account selected
  // in it (empty when none is); the prompt for a new account's name, empty
  // when cancelled; its message box and its end.
  virtual bool mainWindowExists() = 0;
  virtual std::string selectedAccountName() = 0;
  virtual std::string inputBox(std::string_view prompt, std::string_view title) = 0;
  virtual void showMessage(std::string_view title, std::string_view text) = 0;
  // A question with the buttons go on (left) and cancel (right); Escape and
  // the close box cancel. True only for go on.
  virtual bool askToGoOn(std::string_view title, std::string_view text) = 0;
  virtual void endProgram() = 0;
  // Holds the window still while Steam is awaited (true), and lets it go
  // again (false): no selection and no other button meanwhile, since the name
  // being switched to was read before. Nothing when there is no window.
  virtual void holdWindow(bool held) = 0;

 protected:
  SwitchServices() = default;
  // Never deleted through this interface, so no virtual destructor.
  ~SwitchServices() = default;
};

// Each of the three asks refusal() first: a refusal is shown and nothing else
// is done.

// Start button: the selected account's name, read once (an entry that is
// missing or empty is refused with a message before anything is touched);
// then, before anything is ended, whether Steam's files say the switch would
// stop short of that account (its password form, its account picker, its
// offline question): if so the user is told why and goes on or cancels. Then
// the switch to that same name.
void SwitchToSelectedAccount(SwitchServices& services);

// New button: asks for a name; an empty answer ends the action silently, any
// other text (blanks included, nothing trimmed) is switched to. Not checked:
// a new account needs its password anyway.
void SwitchToNewAccount(SwitchServices& services);

// A switch asked for on the command line, with no main window: the same as
// the start button for `accountName`, taken exactly as given. An empty name
// is refused with the option's usage before anything is touched. A name that
// loginusers.vdf does not hold is switched to as the new button does (Steam
// will ask for its password), once the user, told that Steam has no saved
// sign-in for it, chose to go on; a name it holds is checked as the start
// button checks it. The services say whether Steam was started: endProgram is
// called then, and only then.
void SwitchToNamedAccount(SwitchServices& services, std::string_view accountName);

// The question for a name Steam has not remembered, in the current language,
// with the name in it.
std::string UnknownAccountText(std::string_view accountName);

// The question's text: one paragraph per reason, in the current language,
// with a blank line between them. Empty when there is no reason.
std::string SwitchCheckText(const SwitchReasons& reasons);
