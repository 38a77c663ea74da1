#include "platform/short_date_win.h"

#include <windows.h>

#include <string>

#include "platform/wide_text_win.h"

namespace {

// The window reads left to right in every language it speaks. Where the
// user's locale reads right to left (Arabic, Hebrew, Persian...), the date
// gets the marks that keep its parts in their order inside that window.
DWORD ShortDateFlags() {
  DWORD layout = 0;
  const bool rightToLeft = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IREADINGLAYOUT | LOCALE_RETURN_NUMBER,
                                           reinterpret_cast<LPWSTR>(&layout), sizeof layout / sizeof(wchar_t)) > 0 &&
                           layout == 1;
  return DATE_SHORTDATE | (rightToLeft ? DATE_LTRREADING : 0);
}

}  // namespace

std::string UserShortDate(int year, int month, int day) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  const DWORD flags = ShortDateFlags();
  // A user's own format has no length limit: the first call sizes the text.
  const int needed = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &date, nullptr, nullptr, 0, nullptr);
  if (needed > 1) {
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    const int length =
        GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &date, nullptr, wide.data(), needed, nullptr);
    if (length > 1) return WideToUtf8(std::wstring_view(wide.data(), static_cast<std::size_t>(length - 1)));
  }
  // Year-month-day with two-digit month and day. Not snprintf, which would
  // bring MinGW's whole printf into the exe.
  const auto twoDigits = [](int n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
  };
  return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}
