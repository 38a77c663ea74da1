#include "catalogue/last_login_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;

TEST(LastLoginDate, TimestampToFileTime) {
  struct Case {
    std::string timestamp;
    std::uint64_t fileTime;
  };
  const Case cases[] = {
      {"1700000000", 133444736000000000ull},     // seconds: scaled by 10^7
      {"1700000000000", 133444736000000000ull},  // milliseconds: the same moment
      {"", kUnixEpoch},
      {"abc", kUnixEpoch},
      {"0", kUnixEpoch},
      {"1", kUnixEpoch + 10000000000000000ull},         // one digit is scaled by 10^16
      {" \t\n+1700000000xyz", 133444736000000000ull},   // read as atoi64 does
      {"17000000 00", 133444736000000000ull},           // digits stop at the blank: 8 digits, x10^9
      {"-1", 106444736000000000ull},                    // negatives count one digit
      {"-1700000000", 2945941394901860352ull},          // ... and wrap around when scaled
      {"12345678901234567", 128790414901234567ull},     // 17 digits stay as they are
      {"9223372036854775807", 9339816772854775807ull},  // 19 digits: the offset passes 2^63
      {"18446744073709551616", kUnixEpoch},             // 2^64 wraps to 0 while read
      {"99999999999999999999", 7882724367452241919ull},
  };
  for (const Case& c : cases) EXPECT_EQ(TimestampToFileTime(c.timestamp), c.fileTime) << c.timestamp;
}

TEST(LastLoginDate, FileTimeToCalendarDate) {
  constexpr std::uint64_t k2023Nov14 = 133444736000000000ull;  // 2023-11-14 22:13:20 UTC
  constexpr std::uint64_t kMax = 0x7FFFFFFFFFFFFFFFull;
  struct Case {
    std::uint64_t fileTime;
    std::int64_t bias;  // minutes, UTC = local + bias
    bool converts;
    CalendarDate date;
  };
  const Case cases[] = {
      {k2023Nov14, 0, true, {2023, 11, 14}},
      {k2023Nov14, -480, true, {2023, 11, 15}},  // Shanghai
      {k2023Nov14, 300, true, {2023, 11, 14}},   // New York
      {kUnixEpoch, 0, true, {1970, 1, 1}},
      {kUnixEpoch, -480, true, {1970, 1, 1}},
      {kUnixEpoch, 300, true, {1969, 12, 31}},
      {0, 0, true, {1601, 1, 1}},
      {0, 60, false, {}},  // wraps below 1601
      {133536384000000000ull, 0, true, {2024, 2, 29}},
      {133536384000000000ull - 1, 0, true, {2024, 2, 28}},
      {125962560000000000ull, 0, true, {2000, 2, 29}},
      {94405824000000000ull, 0, true, {1900, 3, 1}},  // 1900 has no 29 February
      {94404960000000000ull, 0, true, {1900, 2, 28}},
      {kMax, 0, true, {30828, 9, 14}},
      {kMax + 1, 0, false, {}},
      {kMax, -60, false, {}},  // passes 2^63 once shifted
      {~0ull, 0, false, {}},
      {~0ull, -480, true, {1601, 1, 1}},  // wraps past 2^64 into range
  };
  for (const Case& c : cases) {
    CalendarDate date;
    ASSERT_EQ(FileTimeToCalendarDate(c.fileTime, c.bias, date), c.converts) << c.fileTime << " " << c.bias;
    if (!c.converts) continue;
    EXPECT_EQ(date.year, c.date.year) << c.fileTime << " " << c.bias;
    EXPECT_EQ(date.month, c.date.month) << c.fileTime << " " << c.bias;
    EXPECT_EQ(date.day, c.date.day) << c.fileTime << " " << c.bias;
  }
}

TEST(LastLoginDate, FormatsDateWithoutLeadingZeros) {
  EXPECT_EQ(FormatLoginDate({2023, 11, 15}), "2023年11月15日");
  EXPECT_EQ(FormatLoginDate({1970, 1, 1}), "1970年1月1日");
  EXPECT_EQ(FormatLoginDate({100, 1, 1}), "100年1月1日");
  EXPECT_EQ(FormatLoginDate({30828, 9, 14}), "30828年9月14日");
}

}  // namespace
