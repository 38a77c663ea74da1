#include "app/account_controls_win.h"

#include <string>
#include <utility>

#include "catalogue/account_loading.h"
#include "catalogue/account_selection.h"
#include "catalogue/last_login_date.h"
#include "platform/display_language.h"
#include "platform/short_date_win.h"

AccountTable LoadAccountTable(LoginFileBytes loginFile, HWND owner) {
  AccountTable table;
  if (!LoadAccountTable(std::move(loginFile), table)) {
    // An unreadable file is not fatal: the table stays empty and the window
    // still comes up, with an empty list.
    MsgBox(owner, CurrentTexts().loginFileUnusable, CurrentTexts().failedTitle, MessageIcon::Information);
  }
  return table;
}

void FillAccountSelector(const AccountTable& table, const AccountControls& controls) {
  FillSelector(table, controls.selector, [&] { ShowAccountDetails(table, controls); });
}

void ShowAccountDetails(const AccountTable& table, const AccountControls& controls) {
  const std::string selectedName = controls.selector.ItemText(controls.selector.CurSel());
  const AccountRecord* record = DetailsRecord(table, selectedName);
  if (record == nullptr) return;
  controls.nickname.Text(NicknameText(record->PersonaName));
  // Simplified Chinese writes the date its own way; every other language in
  // the user's short date format.
  const CalendarDate date = LastLoginDate(record->Timestamp);
  controls.lastLogin.Text(CurrentTexts().loginDateFormat
                              ? LastLoginText(date)
                              : LastLoginText(UserShortDate(date.year, date.month, date.day)));
}
