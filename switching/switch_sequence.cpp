#include "switching/switch_sequence.h"

#include "platform/display_language.h"

namespace {

void ShowMessage(SwitchServices& s, const char* title, const char* text) { s.showMessage(title, text); }

// From the end of Steam onwards, for a name fixed before it began: what the
// user checked is what is written, whatever the window does meanwhile. Each
// failure shows its message and stops; nothing done before it is undone.
void RunSwitchSequence(SwitchServices& s, const std::string& accountName) {
  // What can be known before Steam is ended is known first: a switch that
  // cannot finish leaves the running Steam as it is.
  if (!s.canSaveAutoLoginAccount(accountName)) {
    ShowMessage(s, CurrentTexts().writeFailedTitle, s.saveFailedText());
    return;
  }
  if (!s.canStartSteam()) {
    ShowMessage(s, CurrentTexts().startFailedTitle, CurrentTexts().startFailedText);
    return;
  }
  s.askSteamToEnd();
  s.holdWindow(true);
  const bool waited = s.waitForSteamToEnd();
  s.holdWindow(false);
  // The user stopped waiting for a Steam that was slow to close: it goes on
  // closing, and nothing more is done; the next switch starts afresh.
  if (!waited) return;
  // The window may have been closed by an event handled in the wait: the
  // program is ending, and nothing more is done.
  if (!s.mainWindowExists()) return;
  // Anything but a clear "not running" may be Steam, which would write its
  // own account back as it exits: nothing is written under it.
  if (s.steamState() != SteamState::NotRunning) {
    ShowMessage(s, CurrentTexts().stillRunningTitle, CurrentTexts().stillRunningText);
    return;
  }
  if (!s.saveAutoLoginAccount(accountName)) {
    ShowMessage(s, CurrentTexts().writeFailedTitle, s.saveFailedText());
    return;
  }
  if (!s.startSteam()) {
    ShowMessage(s, CurrentTexts().startFailedTitle, CurrentTexts().startFailedText);
    return;
  }
  s.endProgram();
}

// True when this edition refuses every switch here; the user has been told why.
bool Refused(SwitchServices& s) {
  const std::optional<SwitchRefusal> refusal = s.refusal();
  if (!refusal) return false;
  ShowMessage(s, refusal->title, refusal->text);
  return true;
}

// True when the switch may begin: Steam's files give no reason to stop, or
// the user was told the reasons and chose to go on.
bool SwitchWillLandOrUserGoesOn(SwitchServices& s, const SteamFilesForCheck& files, std::string_view accountName) {
  const SwitchReasons reasons = CheckSwitch(files, accountName);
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

void SwitchToSelectedAccount(SwitchServices& services) {
  if (Refused(services)) return;
  // An empty AutoLoginUser would make Steam forget the account it logs into:
  // refused before Steam is touched, as no selection is.
  const std::string accountName = services.selectedAccountName();
  if (accountName.empty()) {
    ShowMessage(services, CurrentTexts().noAccountTitle, CurrentTexts().noAccountText);
    return;
  }
  if (!SwitchWillLandOrUserGoesOn(services, services.readFilesForCheck(), accountName)) return;
  RunSwitchSequence(services, accountName);
}

std::string UnknownAccountText(std::string_view accountName) {
  // The table's text holds the name's place as "{}", once.
  const std::string_view text = CurrentTexts().unknownAccountText;
  const std::size_t slot = text.find("{}");
  if (slot == std::string_view::npos) return std::string(text);
  std::string result(text.substr(0, slot));
  result += accountName;
  result += text.substr(slot + 2);
  return result;
}

void SwitchToNamedAccount(SwitchServices& services, std::string_view accountName) {
  if (Refused(services)) return;
  if (accountName.empty()) {
    ShowMessage(services, CurrentTexts().noAccountTitle, CurrentTexts().accountOptionUsage);
    return;
  }
  const std::string name(accountName);
  const SteamFilesForCheck files = services.readFilesForCheck();
  // A typo would be a new account: said before anything is ended, whatever
  // local.vdf holds, so that it can be cancelled.
  if (!RemembersAccount(files.loginUsers, name)) {
    if (!services.askToGoOn(CurrentTexts().switchCheckTitle, UnknownAccountText(name))) return;
  } else if (!SwitchWillLandOrUserGoesOn(services, files, name)) {
    return;
  }
  RunSwitchSequence(services, name);
}

void SwitchToNewAccount(SwitchServices& services) {
  if (Refused(services)) return;
  const std::string name = services.inputBox(CurrentTexts().newAccountPrompt, CurrentTexts().newAccountTitle);
  if (name.empty()) return;
  RunSwitchSequence(services, name);
}
