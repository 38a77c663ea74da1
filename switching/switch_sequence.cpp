#include "switching/switch_sequence.h"

#include "platform/steam_client.h"
#include "platform/display_language.h"

namespace {

void ShowMessage(SwitchServices& s, const char* title, const char* text) { s.showMessage(title, text); }

// Long enough for Steam to let go of its files after TerminateProcess.
constexpr unsigned kSettleMilliseconds = 500;

// From the kill onwards. Without a typed name the account name is read from the
// selector only after the pause, because a click nested in the pause may have
// changed the selection. Each failure shows its message and stops; nothing
// done before it is undone.
void RunSwitchSequence(SwitchServices& s, const std::string* typedName) {
  s.killProcessByName(steam::kProcessName);
  s.pause(kSettleMilliseconds);
  // The window may have been closed by a message dispatched in the pause: the
  // program is ending, and its selector no longer holds a name.
  if (!s.mainWindowExists()) return;
  // Anything but a clear "none" (a snapshot that failed, say) may be Steam.
  if (s.findProcessId(steam::kProcessName) != -1) {
    ShowMessage(s, CurrentTexts().stillRunningTitle, CurrentTexts().stillRunningText);
    return;
  }

  const std::string accountName = typedName ? *typedName : s.itemText(s.currentSelection());
  // An empty AutoLoginUser would make Steam forget the account it logs into.
  if (accountName.empty()) {
    ShowMessage(s, CurrentTexts().noAccountTitle, CurrentTexts().noAccountText);
    return;
  }
  // RememberPassword is only written once AutoLoginUser is.
  if (!s.writeText(steam::kAutoLoginUserValue, accountName) || !s.writeNumber(steam::kRememberPasswordValue, 1u)) {
    ShowMessage(s, CurrentTexts().writeFailedTitle, s.writeFailedText());
    return;
  }

  const std::u16string steamExe = s.readText(steam::kSteamExeValue);
  const std::u16string steamPath = s.readText(steam::kSteamPathValue);
  const std::u16string commandLine = BuildSteamCommandLine(steamExe, s.passThroughArguments());
  if (s.startProcess(steamExe, steamPath, commandLine) == -1) {
    ShowMessage(s, CurrentTexts().startFailedTitle, CurrentTexts().startFailedText);
    return;
  }
  s.endProgram();
}

// Steam's Game Mode restarts Steam by itself and switches accounts on its own:
// a switch there would fight it.
bool RefusedInGameMode(SwitchServices& s) {
  if (!s.inGameMode()) return false;
  s.showGameModeRefusal();
  return true;
}

// True when the switch may begin: Steam's files give no reason to stop, or
// the user was told the reasons and chose to go on. An empty name is left to
// the sequence, which says there is no account.
bool SwitchWillLandOrUserGoesOn(SwitchServices& s, std::string_view accountName) {
  if (accountName.empty()) return true;
  const SwitchReasons reasons = CheckSwitch(s.readFilesForCheck(), accountName);
  if (!reasons.Any()) return true;
  return s.askToGoOn(CurrentTexts().switchCheckTitle, SwitchCheckText(reasons));
}

}  // namespace

std::string SwitchCheckText(const SwitchReasons& reasons) {
  std::string text;
  const auto add = [&text](bool reason, const char* paragraph) {
    if (!reason) return;
    if (!text.empty()) text += "\n\n";
    text += paragraph;
  };
  add(reasons.needsPassword, CurrentTexts().needsPasswordText);
  add(reasons.showsPicker, CurrentTexts().showsPickerText);
  add(reasons.asksOffline, CurrentTexts().asksOfflineText);
  return text;
}

const char* SwitchServices::writeFailedText() { return CurrentTexts().writeFailedText; }

std::u16string BuildSteamCommandLine(std::u16string_view steamExe, std::u16string_view passThroughArguments) {
  std::u16string line;
  line.reserve(steamExe.size() + passThroughArguments.size() + 3);
  line += u'"';
  line += steamExe;
  line += u"\" ";
  line += passThroughArguments;
  return line;
}

void SwitchToSelectedAccount(SwitchServices& services) {
  if (RefusedInGameMode(services)) return;
  const int selection = services.currentSelection();
  if (selection == 0) {
    ShowMessage(services, CurrentTexts().noAccountTitle, CurrentTexts().noAccountText);
    return;
  }
  if (!SwitchWillLandOrUserGoesOn(services, services.itemText(selection))) return;
  RunSwitchSequence(services, nullptr);
}

void SwitchToNewAccount(SwitchServices& services) {
  if (RefusedInGameMode(services)) return;
  const std::string name = services.inputBox(CurrentTexts().newAccountPrompt, CurrentTexts().newAccountTitle, "");
  if (name.empty()) return;
  RunSwitchSequence(services, &name);
}
