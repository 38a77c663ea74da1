#pragma once
// How the account selector is filled and what its details labels show. Pure
// logic over the AccountTable; the main window's controls are driven from it.
#include <string>
#include <string_view>

#include "catalogue/account_table.h"
#include "catalogue/last_login_date.h"

// Fills a selector (anything with AddItem, ItemCount and SetCurSel) from the
// table: one entry per record whose RememberPassword is exactly "1", in table
// order, its text the AccountName. A listed record whose mostrecent is exactly
// "1" selects its own entry at once and has the details shown, so the last such
// record stays selected. The selector is not cleared first.
template <typename Selector, typename ShowDetails>
void FillSelector(const AccountTable& table, Selector& selector, ShowDetails&& showDetails) {
  for (const AccountRecord& record : table) {
    if (record.RememberPassword != "1") continue;
    selector.AddItem(record.AccountName);
    if (record.mostrecent == "1") {
      selector.SetCurSel(selector.ItemCount());
      showDetails();
    }
  }
}

// The record whose details show for the selected name: the last record of the
// whole table with exactly that AccountName, whether it has an entry or not.
// Null when none has it (the labels then stay as they are).
const AccountRecord* DetailsRecord(const AccountTable& table, std::string_view selectedName);

// The label texts: "用户昵称: " + PersonaName, "上次登入: " + the date.
std::string NicknameText(std::string_view personaName);
// The date as the table's own format writes it, or as given.
std::string LastLoginText(const CalendarDate& date);
std::string LastLoginText(std::string_view dateText);

// The date after the last-login prefix for Steam's timestamp, on both
// editions: the table's own format where it has one (Simplified Chinese:
// 2024年6月10日), else the user's short date as `userShortDate` (the
// edition's system) writes it.
std::string LoginDateText(std::string_view timestamp, std::string (*userShortDate)(const CalendarDate& date));
