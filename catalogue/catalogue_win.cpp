#include "catalogue/catalogue.h"

#include <windows.h>

#include <string>

#include "app/program_state.h"
#include "catalogue/account_selection.h"
#include "catalogue/account_table.h"
#include "catalogue/last_login_date.h"
#include "catalogue/login_rewrite.h"
#include "catalogue/login_source.h"
#include "platform/display_language.h"
#include "platform/short_date.h"
#include "platform/toolkit.h"

void LoadAccountTable() {
  ProgramState& state = State();
  std::string loginJson;
  {
    // The file's bytes are let go as soon as they are rewritten.
    const LoginFileBytes bytes = ReadLoginUsersFile();
    loginJson = RewriteLoginUsers(bytes.View());
  }
  if (!BuildAccountTable(loginJson, state.accountTable)) {
    // An unreadable file is not fatal: the table stays empty and the window
    // still comes up, with an empty list.
    MsgBox(state.mainWindowHandle, CurrentTexts().loginFileUnusable, CurrentTexts().failedTitle, MB_ICONINFORMATION);
  }
}

void FillAccountSelector() {
  ProgramState& state = State();
  FillSelector(state.accountTable, state.accountSelector, ShowAccountDetails);
}

void ShowAccountDetails() {
  ProgramState& state = State();
  const std::string selectedName = state.accountSelector.ItemText(state.accountSelector.CurSel());
  const AccountRecord* record = DetailsRecord(state.accountTable, selectedName);
  if (record == nullptr) return;
  state.nicknameLabel.Text(NicknameText(record->PersonaName));
  // Simplified Chinese writes the date its own way; every other language in
  // the user's short date format.
  const CalendarDate date = LastLoginDate(record->Timestamp);
  state.lastLoginLabel.Text(CurrentTexts().loginDateFormat
                                ? LastLoginText(date)
                                : LastLoginText(UserShortDate(date.year, date.month, date.day)));
}
