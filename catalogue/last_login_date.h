#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The Windows file time (100 ns units since 1601-01-01 UTC) of a Timestamp text:
// read as a signed 64-bit decimal the way atoi64 does, scaled to 17 digits
// (seconds and milliseconds alike), plus the 1601 offset. Wraps around modulo
// 2^64 instead of overflowing.
std::uint64_t TimestampToFileTime(std::string_view timestamp);

// The calendar date of a file time shifted by a time-zone bias in minutes (as
// Windows gives it: UTC = local time + bias, so UTC+8 is -480). The shift wraps
// around as FileTimeToLocalFileTime does; false where Windows'
// FileTimeToSystemTime fails: a local time at or above 2^63. The same arithmetic
// as the system's, for tests and fuzzing off Windows.
bool FileTimeToCalendarDate(std::uint64_t fileTime, std::int64_t biasMinutes, CalendarDate& date);

// "<year>年<month>月<day>日", without leading zeros.
std::string FormatLoginDate(const CalendarDate& date);

// The local calendar date of a Timestamp text; 100-01-01 when the time cannot be
// converted. Windows only: it uses the system's time-zone conversion.
CalendarDate LastLoginDate(std::string_view timestamp);
