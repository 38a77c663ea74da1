#include <windows.h>

#include <cstdint>

#include "catalogue/last_login_date.h"

CalendarDate LastLoginDate(std::string_view timestamp) {
  constexpr CalendarDate kUnconvertible{100, 1, 1};
  constexpr std::uint64_t kFirstUnconvertible = std::uint64_t{1} << 63;

  const std::uint64_t utc = TimestampToFileTime(timestamp);
  FILETIME utcTime{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)};
  // Applies the zone's current bias, not the one in force at that date, and
  // wraps around at the ends of the range instead of failing.
  FILETIME localTime{};
  if (!FileTimeToLocalFileTime(&utcTime, &localTime)) return kUnconvertible;

  // Windows documents that FileTimeToSystemTime converts only file times below
  // 2^63. Deciding that here, rather than trusting each implementation's
  // return value alone, keeps Windows and Wine in agreement.
  const std::uint64_t local = (static_cast<std::uint64_t>(localTime.dwHighDateTime) << 32) | localTime.dwLowDateTime;
  if (local >= kFirstUnconvertible) return kUnconvertible;

  SYSTEMTIME calendar{};
  if (!FileTimeToSystemTime(&localTime, &calendar)) return kUnconvertible;
  return {calendar.wYear, calendar.wMonth, calendar.wDay};
}
