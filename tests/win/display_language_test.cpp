// The display language, short date and font faces that Windows gives the
// program, in each display language the tests run under (the suites named
// DisplayLanguage<Ll><CC>/ run under that locale: tests/CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/display_language_win.h"
#include "platform/font_face_win.h"
#include "platform/short_date_win.h"

namespace {

enum class Order { YearMonthDay, MonthDayYear, DayMonthYear };

struct LanguageCase {
  const wchar_t* localeName;  // what the system must say, so that a wrong locale fails first
  Language language;
  Order dateOrder;  // of the numbers in that locale's short date
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << static_cast<int>(c.language); }

class UnderDisplayLanguage : public testing::TestWithParam<LanguageCase> {};

// The numbers of a text, in order.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  bool inNumber = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (!inNumber) numbers.push_back(0);
      numbers.back() = numbers.back() * 10 + (c - '0');
      inNumber = true;
    } else {
      inNumber = false;
    }
  }
  return numbers;
}

TEST_P(UnderDisplayLanguage, PicksItsTableAndShowsTheLocalShortDate) {
  const LanguageCase& c = GetParam();
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  ASSERT_GT(LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0), 0);
  ASSERT_STREQ(name, c.localeName) << "the suite must run under that locale";
  EXPECT_EQ(UserDisplayLanguage(), c.language);

  // 10 June 2024: day and month told apart by their values.
  const std::string date = UserShortDate(2024, 6, 10);
  const std::vector<int> expected = c.dateOrder == Order::YearMonthDay   ? std::vector<int>{2024, 6, 10}
                                    : c.dateOrder == Order::MonthDayYear ? std::vector<int>{6, 10, 2024}
                                                                         : std::vector<int>{10, 6, 2024};
  EXPECT_EQ(Numbers(date), expected) << date;
}

INSTANTIATE_TEST_SUITE_P(DisplayLanguageZhCN, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"zh-CN", Language::SimplifiedChinese, Order::YearMonthDay}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageZhTW, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"zh-TW", Language::TraditionalChinese, Order::YearMonthDay}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageEnUS, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"en-US", Language::English, Order::MonthDayYear}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageDeDE, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"de-DE", Language::German, Order::DayMonthYear}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageRuRU, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"ru-RU", Language::Russian, Order::DayMonthYear}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageJaJP, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"ja-JP", Language::Japanese, Order::YearMonthDay}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageKoKR, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"ko-KR", Language::Korean, Order::YearMonthDay}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageEsES, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"es-ES", Language::Spanish, Order::DayMonthYear}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguagePtBR, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"pt-BR", Language::Portuguese, Order::DayMonthYear}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageFrFR, UnderDisplayLanguage,
                         testing::Values(LanguageCase{L"fr-FR", Language::French, Order::DayMonthYear}));

TEST(ShortDate, DateWindowsCannotFormatShowsItsNumbers) {
  // The date of a timestamp that cannot be converted (before 1601).
  EXPECT_EQ(UserShortDate(100, 1, 1), "100-01-01");
}

// The user's own short date format, set for one test and put back after it.
class UserShortDateFormat {
 public:
  explicit UserShortDateFormat(const wchar_t* picture) {
    saved_ = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, previous_, 80) > 0;
    set_ = saved_ && SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture);
  }
  ~UserShortDateFormat() {
    if (saved_) SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, previous_);
  }
  UserShortDateFormat(const UserShortDateFormat&) = delete;
  UserShortDateFormat& operator=(const UserShortDateFormat&) = delete;
  bool Set() const { return set_; }

 private:
  wchar_t previous_[80] = {};
  bool saved_ = false;
  bool set_ = false;
};

TEST(ShortDate, UsersFormatLongerThanEightyCharactersShowsWhole) {
  // A format picture holds up to 79 characters, its date can be longer: here
  // 40 two-digit days, 119 characters.
  std::wstring picture = L"d";
  for (int i = 1; i < 40; ++i) picture += L".d";
  const UserShortDateFormat format(picture.c_str());
  ASSERT_TRUE(format.Set());
  std::string expected = "10";
  for (int i = 1; i < 40; ++i) expected += ".10";
  EXPECT_EQ(UserShortDate(2024, 6, 10), expected);
}

TEST(FontFace, InstalledFaceKeptMissingFaceGivesTheMessageFont) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  const std::wstring messageFace = metrics.lfMessageFont.lfFaceName;
  ASSERT_FALSE(messageFace.empty());
  // Every face a table names is there (the test prefix maps each to a font
  // that Wine has, as Windows 10 and later ship them all).
  for (const languages::Entry& entry : languages::kAll) {
    const WindowsTexts& own = WindowsTextsFor(entry.language);
    for (const char* face : {own.windowFont, own.inputBoxFont}) {
      const std::wstring wide(face, face + std::char_traits<char>::length(face));
      EXPECT_EQ(InstalledFaceOrMessageFont(face), wide) << entry.tag;
    }
  }
  EXPECT_EQ(InstalledFaceOrMessageFont("Qorvix No Such Face"), messageFace);
  EXPECT_EQ(InstalledFaceOrMessageFont(""), messageFace);
  // Longer than a LOGFONT holds: no family has such a name.
  EXPECT_EQ(InstalledFaceOrMessageFont("A face name longer than thirty-two characters"), messageFace);
}

}  // namespace
