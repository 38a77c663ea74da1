#include "platform/short_date.h"

#include <windows.h>

#include <cstdio>

#include "platform/wide_text.h"

std::string UserShortDate(int year, int month, int day) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  wchar_t wide[80];
  const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, wide, 80, nullptr);
  if (length > 1) return WideToUtf8(std::wstring_view(wide, static_cast<std::size_t>(length - 1)));
  char numbers[40];
  const int written = std::snprintf(numbers, sizeof numbers, "%d-%02d-%02d", year, month, day);
  return written > 0 ? std::string(numbers, static_cast<std::size_t>(written)) : std::string();
}
