#include "catalogue/last_login_date.h"

#include <iterator>
#include <string>

#include "resources/languages/zh_hans.h"

namespace {

// 100 ns intervals from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochFileTime = 116444736000000000ull;
constexpr std::uint64_t kIntervalsPerDay = 864000000000ull;
constexpr std::uint64_t kIntervalsPerMinute = 600000000ull;
constexpr std::uint64_t kFirstUnconvertible = 0x8000000000000000ull;

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

// All arithmetic is unsigned, so that 19-digit, huge and negative timestamps wrap
// around modulo 2^64 as the Microsoft CRT's _atoi64 and the following integer
// operations do in practice, instead of being undefined.
std::uint64_t TimestampToFileTime(std::string_view timestamp) {
  std::size_t pos = 0;
  while (pos < timestamp.size() && IsCSpace(timestamp[pos])) ++pos;
  bool negative = false;
  if (pos < timestamp.size() && (timestamp[pos] == '+' || timestamp[pos] == '-')) {
    negative = timestamp[pos] == '-';
    ++pos;
  }
  std::uint64_t magnitude = 0;
  while (pos < timestamp.size() && timestamp[pos] >= '0' && timestamp[pos] <= '9') {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(timestamp[pos] - '0');
    ++pos;
  }
  const std::uint64_t number = negative ? 0 - magnitude : magnitude;

  // Digit count of the signed number: every number below 10, negatives included,
  // counts one digit.
  int digits = 1;
  if (number < kFirstUnconvertible) {
    for (std::uint64_t rest = number / 10; rest >= 1; rest /= 10) ++digits;
  }
  std::uint64_t scaled = number;
  for (int d = digits; d < 17; ++d) scaled *= 10;  // seconds and milliseconds alike
  return scaled + kUnixEpochFileTime;
}

bool FileTimeToCalendarDate(std::uint64_t fileTime, std::int64_t biasMinutes, CalendarDate& date) {
  // Local time is UTC minus the bias, wrapping around as FileTimeToLocalFileTime
  // does; only the local time has to be below 2^63, as in LastLoginDate.
  const std::uint64_t local = fileTime - static_cast<std::uint64_t>(biasMinutes) * kIntervalsPerMinute;
  if (local >= kFirstUnconvertible) return false;
  // Days since 1601-01-01, moved to a count since 0000-03-01 of the proleptic
  // Gregorian calendar (1601-01-01 is day 584694 of it), then split into 400-year
  // eras, years of the era, and the day of a year that starts in March.
  const auto days = static_cast<std::int64_t>(local / kIntervalsPerDay) + 584694;
  const std::int64_t era = days / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  date.year = static_cast<int>(year);
  date.month = static_cast<int>(month);
  date.day = static_cast<int>(day);
  return true;
}

std::string FormatLoginDate(const CalendarDate& date) {
  // Each %d of the format takes the next number in decimal, which is all the
  // format asks. Not snprintf: in the Windows build it brings MinGW's whole
  // printf, floating point included (about 9 KB of the exe).
  const int numbers[] = {date.year, date.month, date.day};
  std::string text;
  std::size_t next = 0;
  for (const char* c = languages::kSimplifiedChinese.loginDateFormat; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] == 'd' && next < std::size(numbers)) {
      text += std::to_string(numbers[next++]);
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}
