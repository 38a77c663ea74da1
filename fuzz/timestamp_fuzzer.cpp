// Timestamp text through the date arithmetic: the file time, its calendar date
// at a bias taken from the input, and the GBK date text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/last_login_date.h"

namespace {
void Check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes choose a bias within the real zones' range (-14 h .. +12 h).
  std::int64_t bias = 0;
  if (size >= 2) {
    bias = static_cast<std::int64_t>((data[0] << 8 | data[1]) % (26 * 60 + 1)) - 14 * 60;
    data += 2;
    size -= 2;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::uint64_t fileTime = TimestampToFileTime(text);
  CalendarDate date;
  if (FileTimeToCalendarDate(fileTime, bias, date)) {
    Check(date.year >= 1600 && date.year <= 30828);
    Check(date.month >= 1 && date.month <= 12);
    Check(date.day >= 1 && date.day <= 31);
  } else {
    date = CalendarDate{100, 1, 1};
  }
  const std::string shown = FormatLoginDate(date);
  Check(!shown.empty() && shown.size() < 32);
  return 0;
}
