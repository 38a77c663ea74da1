#include "catalogue/account_selection.h"

#include "platform/display_language.h"

const AccountRecord* DetailsRecord(const AccountTable& table, std::string_view selectedName) {
  // Byte-for-byte and to the end of the table: of two records with one name,
  // the later one's details show.
  const AccountRecord* found = nullptr;
  for (const AccountRecord& record : table) {
    if (record.AccountName == selectedName) found = &record;
  }
  return found;
}

std::string NicknameText(std::string_view personaName) {
  std::string text = CurrentTexts().nicknamePrefix;
  text += personaName;
  return text;
}

std::string LastLoginText(const CalendarDate& date) { return LastLoginText(FormatLoginDate(date)); }

std::string LoginDateText(std::string_view timestamp, std::string (*userShortDate)(const CalendarDate& date)) {
  const CalendarDate date = LastLoginDate(timestamp);
  return CurrentTexts().loginDateFormat != nullptr ? FormatLoginDate(date) : userShortDate(date);
}

std::string LastLoginText(std::string_view dateText) {
  std::string text = CurrentTexts().lastLoginPrefix;
  text += dateText;
  return text;
}
