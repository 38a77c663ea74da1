#include "platform/short_date.h"

#include <windows.h>

#include <string>

#include "platform/wide_text.h"

std::string UserShortDate(int year, int month, int day) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  wchar_t wide[80];
  const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, wide, 80, nullptr);
  if (length > 1) return WideToUtf8(std::wstring_view(wide, static_cast<std::size_t>(length - 1)));
  // Year-month-day with two-digit month and day. Not snprintf, which would
  // bring MinGW's whole printf into the exe.
  const auto twoDigits = [](int n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
  };
  return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}
