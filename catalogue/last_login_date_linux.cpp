// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include <ctime>

#include "catalogue/last_login_date.h"

CalendarDate LastLoginDate(std::string_view timestamp) {
  constexpr CalendarDate kUnconvertible{100, 1, 1};
  // The zone's current offset, as Windows applies its current bias to every
  // date (tm_gmtoff: seconds east of UTC; Windows' bias counts the other way).
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  const std::int64_t biasMinutes = localtime_r(&now, &local) ? -local.tm_gmtoff / 60 : 0;
  CalendarDate date;
  if (!FileTimeToCalendarDate(TimestampToFileTime(timestamp), biasMinutes, date)) return kUnconvertible;
  return date;
}
#endif  // defined(__linux__)
