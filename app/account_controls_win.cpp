#include "app/account_controls_win.h"

#include <string>
#include <utility>

#include "catalogue/account_loading.h"
#include "catalogue/account_selection.h"
#include "catalogue/last_login_date.h"
#include "platform/display_language.h"
#include "platform/short_date_win.h"

namespace {

// The user's short date format, as Windows writes it.
std::string ShortDate(const CalendarDate& date) { return UserShortDate(date.year, date.month, date.day); }

}  // namespace

AccountTable LoadAccountTable(LoginFileBytes loginFile, HWND owner) {
  AccountTable table;
  LoadAccountTableOrTell(std::move(loginFile), table, [owner](const char* title, const char* text) {
    MsgBox(owner, text, title, MessageIcon::Information);
  });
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
  controls.lastLogin.Text(LastLoginText(LoginDateText(record->Timestamp, ShortDate)));
}
