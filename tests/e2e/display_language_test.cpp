// Qorvix in each display language: under the locale the suite's name selects
// (tests/CMakeLists.txt), the window's texts come from that language's table,
// a nickname in another script shows exactly as Steam stores it, the last
// login is in the user's short date format (Simplified Chinese keeps its own),
// a message box speaks the language, and a switch goes through.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "toolkit/toolkit_win.h"
#include "resources/languages/languages.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids_win.h"

namespace {

using namespace e2e;

struct LanguageRow {
  const wchar_t* localeName;  // the display language Wine must report
  Language language;
  const char* nickname;  // UTF-8, in another script than the language's
};
void PrintTo(const LanguageRow& row, std::ostream* os) { *os << e2e::WideToUtf8(row.localeName); }

// player_one last logged in at 1718000000: 10 June 2024, 06:13 UTC.
std::string LoginFile(const char* nickname) {
  return std::string(
             "\"users\"\n{\n\t\"76561198000000001\"\n\t{\n\t\t\"AccountName\"\t\t\"player_one\"\n"
             "\t\t\"PersonaName\"\t\t\"") +
         nickname +
         "\"\n\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\"MostRecent\"\t\t\"1\"\n\t\t\"Timestamp\"\t\t\"1718000000\"\n"
         "\t}\n\t\"76561198000000002\"\n\t{\n\t\t\"AccountName\"\t\t\"player_two\"\n\t\t\"PersonaName\"\t\t\"Two\"\n"
         "\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\"MostRecent\"\t\t\"0\"\n\t\t\"Timestamp\"\t\t\"1700000000\"\n\t}\n}\n";
}

// The user's short date as this process's locale gives it: the test runs
// under the same locale as the program.
std::wstring LocalShortDate(int year, int month, int day) {
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  wchar_t text[80] = {};
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 80, nullptr);
  return text;
}

class DisplayLanguageTest : public ::testing::TestWithParam<LanguageRow> {
 protected:
  void TearDown() override {
    app_.Kill();
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
  }

  SteamFolder steam_;
  StandInLog log_;
  Process app_;
};

TEST_P(DisplayLanguageTest, SpeaksTheLanguageShowsTheNameAndDateAndSwitches) {
  const LanguageRow& row = GetParam();
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
  LCIDToLocaleName(GetUserDefaultUILanguage(), locale, LOCALE_NAME_MAX_LENGTH, 0);
  ASSERT_STREQ(locale, row.localeName) << "Wine does not run in the display language this suite asked for";
  const UiTexts& texts = TextsFor(row.language);
  const auto wide = [](const char* utf8) { return Utf8ToWide(utf8); };

  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  ASSERT_TRUE(steam_.WriteLoginUsers(LoginFile(row.nickname)));
  // Steam is registered where no steam.exe is: the first start fails.
  steam_.Register(steam_.Path() + L"\\missing\\steam.exe");

  app_ = LaunchQorvix(L"", log_.Env());
  ASSERT_TRUE(app_.Started());
  HWND window = WaitForMainWindow(app_.Pid());
  ASSERT_NE(window, nullptr) << "no main window";

  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kStartButtonId))), texts.startButton);
  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kNewButtonId))), texts.newButton);
  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kAboutButtonId))), texts.aboutButton);
  EXPECT_EQ(WideToUtf8(TooltipTextFor(app_.Pid(), GetDlgItem(window, kNewButtonId))), texts.newButtonTip);
  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kNicknameLabelId))),
            std::string(texts.nicknamePrefix) + row.nickname);
  const std::wstring date =
      row.language == Language::SimplifiedChinese ? L"2024年6月10日" : LocalShortDate(2024, 6, 10);
  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kLastLoginLabelId))),
            WideToUtf8(wide(texts.lastLoginPrefix) + date));

  // The failed start's message, in the language.
  ASSERT_TRUE(ClickButton(window, kStartButtonId));
  HWND box = WaitForDialog(app_.Pid(), wide(texts.startFailedTitle));
  ASSERT_NE(box, nullptr) << "no message box titled " << texts.startFailedTitle;
  const DialogContents contents = ReadDialog(box);
  EXPECT_EQ(WideToUtf8(contents.text), texts.startFailedText);
  ASSERT_EQ(contents.buttons.size(), 1u);
  EXPECT_EQ(WideToUtf8(contents.buttons[0].text), texts.messageBoxOk);
  ASSERT_TRUE(PressDialogButton(box, IDOK));
  ASSERT_TRUE(WaitUntilGone(box));

  // With Steam where the registry says, the switch goes through.
  steam_.Register(steam_.InstallStandIn());
  ASSERT_TRUE(ClickButton(window, kStartButtonId));
  EXPECT_EQ(app_.WaitForExit(), 0);
  const auto entries = log_.WaitForEntries(1);
  ASSERT_EQ(entries.size(), 1u) << "Steam was not started exactly once";
  EXPECT_EQ(WideToUtf8(entries[0].autoLoginUser), "player_one");
}

// One instantiation per display language; its name selects the locale.
INSTANTIATE_TEST_SUITE_P(DisplayLanguageZhCN, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"zh-CN", Language::SimplifiedChinese, "김민준 Ünïcödé"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageZhTW, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"zh-TW", Language::TraditionalChinese, "𠮷野家 Who?"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageEnUS, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"en-US", Language::English, "林小雨"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageDeDE, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"de-DE", Language::German, "Юлия"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageRuRU, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"ru-RU", Language::Russian, "Jürgen Groß"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageJaJP, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"ja-JP", Language::Japanese, "김민준"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageKoKR, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"ko-KR", Language::Korean, "さくら😀"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageEsES, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"es-ES", Language::Spanish, "Ελένη 王芳"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguagePtBR, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"pt-BR", Language::Portuguese, "Дмитрий"}));
INSTANTIATE_TEST_SUITE_P(DisplayLanguageFrFR, DisplayLanguageTest,
                         ::testing::Values(LanguageRow{L"fr-FR", Language::French, "はると"}));

}  // namespace
