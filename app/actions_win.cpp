#include "app/actions_win.h"

#include "toolkit/toolkit_win.h"

bool ProgramServices::mainWindowExists() { return IsWindow(state_.mainWindowHandle) != FALSE; }

std::string ProgramServices::selectedAccountName() {
  const int selection = state_.accountSelector.CurSel();
  return selection == 0 ? std::string() : state_.accountSelector.ItemText(selection);
}

std::string ProgramServices::inputBox(std::string_view prompt, std::string_view title) {
  return InputBox(prompt, title, "");
}

void ProgramServices::showMessage(std::string_view title, std::string_view text) {
  MsgBox(state_.mainWindowHandle, text, title, MessageIcon::Information);
}

bool ProgramServices::askToGoOn(std::string_view title, std::string_view text) {
  return AskGoOn(state_.mainWindowHandle, text, title);
}

void ProgramServices::endProgram() { EndProgram(); }

void ProgramServices::holdWindow(bool held) {
  const HWND selector = state_.accountSelector.Handle();
  if (held) {
    selectorHadFocus_ = GetFocus() == selector;
    EnableWindow(selector, FALSE);
    return;
  }
  EnableWindow(selector, TRUE);
  if (selectorHadFocus_) SetFocus(selector);
}

std::u16string_view ProgramServices::passThroughArguments() { return state_.PassThroughArguments; }
