// LastLoginDate through the system's own time-zone conversion. The suites run
// in the zone their name gives (see tests/CMakeLists.txt): UTC, UTC+8 and
// New York (UTC-5, or UTC-4 in summer: the cases hold for both).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "catalogue/last_login_date.h"

namespace {

struct Ymd {
  int year, month, day;
};

struct DateCase {
  const char* timestamp;
  const char* what;
  Ymd utc, shanghai, newYork;
};

const DateCase kCases[] = {
    {"1700000000", "seconds", {2023, 11, 14}, {2023, 11, 15}, {2023, 11, 14}},
    {"1700000000000", "milliseconds", {2023, 11, 14}, {2023, 11, 15}, {2023, 11, 14}},
    {"", "no digits: the Unix epoch", {1970, 1, 1}, {1970, 1, 1}, {1969, 12, 31}},
    {"-1", "negative, still in range", {1938, 4, 24}, {1938, 4, 25}, {1938, 4, 24}},
    {"-1700000000", "negative, scaled past the 64-bit range", {10936, 4, 26}, {10936, 4, 26}, {10936, 4, 26}},
    {"1700000000000000000", "19 digits stay unscaled", {7357, 1, 31}, {7357, 1, 31}, {7357, 1, 31}},
    {"9106927300854775807",
     "file time 2^63-1: UTC+8 pushes it out of range",
     {30828, 9, 14},
     {100, 1, 1},
     {30828, 9, 13}},
    {"9223372036854775807", "the offset carries the file time past 2^63", {100, 1, 1}, {100, 1, 1}, {100, 1, 1}},
    {"-71887908668671",
     "file time just below 2^64: UTC+8 wraps round to 1601",
     {100, 1, 1},
     {1601, 1, 1},
     {100, 1, 1}},
    {"99999999999999999999", "more digits than 64 bits hold wrap", {26580, 5, 11}, {26580, 5, 11}, {26580, 5, 11}},
};

// The zone's bias in minutes (UTC = local + bias), as FileTimeToLocalFileTime applies it.
std::int64_t CurrentBiasMinutes() {
  const std::uint64_t utc = 133000000000000000ull;
  FILETIME utcTime{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)};
  FILETIME localTime{};
  if (!FileTimeToLocalFileTime(&utcTime, &localTime)) return -1;
  const std::uint64_t local = (std::uint64_t{localTime.dwHighDateTime} << 32) | localTime.dwLowDateTime;
  return static_cast<std::int64_t>(utc - local) / 600000000;
}

void ExpectTable(Ymd DateCase::*column) {
  for (const DateCase& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.timestamp + "\": " + c.what);
    const CalendarDate date = LastLoginDate(c.timestamp);
    const Ymd& expected = c.*column;
    EXPECT_EQ(date.year, expected.year);
    EXPECT_EQ(date.month, expected.month);
    EXPECT_EQ(date.day, expected.day);
  }
}

TEST(LastLoginDate, FollowsTheTableAtUtc) {
  ASSERT_EQ(CurrentBiasMinutes(), 0) << "run with TZ=UTC";
  ExpectTable(&DateCase::utc);
}

TEST(LastLoginDateInShanghai, FollowsTheTableAtUtcPlus8) {
  ASSERT_EQ(CurrentBiasMinutes(), -480) << "run with TZ=Asia/Shanghai";
  ExpectTable(&DateCase::shanghai);
}

TEST(LastLoginDateInNewYork, FollowsTheTableWestOfUtc) {
  const std::int64_t bias = CurrentBiasMinutes();
  ASSERT_TRUE(bias == 300 || bias == 240) << "run with TZ=America/New_York; bias " << bias;
  ExpectTable(&DateCase::newYork);
}

}  // namespace
