// Which table of texts a Windows display language picks, and what every table
// must hold.
#include "platform/display_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "resources/texts.h"

namespace {

TEST(DisplayLanguage, LangIdPicksTheTable) {
  struct Case {
    std::uint16_t langId;
    Language expected;
  };
  const Case cases[] = {
      {0x0804, Language::SimplifiedChinese},   // zh-CN
      {0x1004, Language::SimplifiedChinese},   // zh-SG
      {0x0004, Language::SimplifiedChinese},   // zh-Hans
      {0x0404, Language::TraditionalChinese},  // zh-TW
      {0x0C04, Language::TraditionalChinese},  // zh-HK
      {0x1404, Language::TraditionalChinese},  // zh-MO
      {0x7C04, Language::TraditionalChinese},  // zh-Hant
      {0x0409, Language::English},             // en-US
      {0x0809, Language::English},             // en-GB
      {0x0419, Language::Russian},             // ru-RU
      {0x0C0A, Language::Spanish},             // es-ES
      {0x080A, Language::Spanish},             // es-MX
      {0x0416, Language::Portuguese},          // pt-BR
      {0x0816, Language::Portuguese},          // pt-PT: the Brazilian table serves
      {0x0407, Language::German},              // de-DE
      {0x0807, Language::German},              // de-CH
      {0x0411, Language::Japanese},            // ja-JP
      {0x040C, Language::French},              // fr-FR
      {0x0C0C, Language::French},              // fr-CA
      {0x0412, Language::Korean},              // ko-KR
      {0x0422, Language::English},             // uk-UA: no table of its own
      {0x0415, Language::English},             // pl-PL
      {0x0000, Language::English},             // neutral
      {0x0C00, Language::English},             // LOCALE_CUSTOM_DEFAULT
      {0x1000, Language::English},             // LOCALE_CUSTOM_UNSPECIFIED
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageOfLangId(c.langId), c.expected) << std::hex << c.langId;
}

// Every text of a table, by name, for the checks below.
struct Field {
  const char* name;
  const char* UiTexts::*text;
};
constexpr Field kFields[] = {
    {"startButton", &UiTexts::startButton},
    {"newButton", &UiTexts::newButton},
    {"newButtonTip", &UiTexts::newButtonTip},
    {"aboutButton", &UiTexts::aboutButton},
    {"accountSelectorName", &UiTexts::accountSelectorName},
    {"nicknamePrefix", &UiTexts::nicknamePrefix},
    {"lastLoginPrefix", &UiTexts::lastLoginPrefix},
    {"failedTitle", &UiTexts::failedTitle},
    {"steamFolderUnreadable", &UiTexts::steamFolderUnreadable},
    {"loginFileUnusable", &UiTexts::loginFileUnusable},
    {"noAccountTitle", &UiTexts::noAccountTitle},
    {"noAccountText", &UiTexts::noAccountText},
    {"stillRunningTitle", &UiTexts::stillRunningTitle},
    {"stillRunningText", &UiTexts::stillRunningText},
    {"writeFailedTitle", &UiTexts::writeFailedTitle},
    {"writeFailedText", &UiTexts::writeFailedText},
    {"startFailedTitle", &UiTexts::startFailedTitle},
    {"startFailedText", &UiTexts::startFailedText},
    {"newAccountPrompt", &UiTexts::newAccountPrompt},
    {"newAccountTitle", &UiTexts::newAccountTitle},
    {"inputBoxOk", &UiTexts::inputBoxOk},
    {"inputBoxCancel", &UiTexts::inputBoxCancel},
    {"messageBoxTitle", &UiTexts::messageBoxTitle},
    {"messageBoxOk", &UiTexts::messageBoxOk},
    {"windowFailure", &UiTexts::windowFailure},
    {"minimizeButtonName", &UiTexts::minimizeButtonName},
    {"maximizeButtonName", &UiTexts::maximizeButtonName},
    {"restoreButtonName", &UiTexts::restoreButtonName},
    {"closeButtonName", &UiTexts::closeButtonName},
    {"pressAction", &UiTexts::pressAction},
    {"windowFont", &UiTexts::windowFont},
    {"inputBoxFont", &UiTexts::inputBoxFont},
};

// Well-formed UTF-8: the toolkit turns it into UTF-16 with a strict decoder.
bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// A button's access key: one '&' before a character, and the prompt's two
// buttons on different keys.
char32_t AccessKey(std::string_view text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
  return static_cast<unsigned char>(text[amp + 1]) | (amp + 2 < text.size() ? text[amp + 2] << 8 : 0);
}

TEST(DisplayLanguage, EveryTableIsComplete) {
  for (const languages::Entry& entry : languages::kAll) {
    SCOPED_TRACE(entry.tag);
    const UiTexts& texts = *entry.texts;
    EXPECT_EQ(&TextsFor(entry.language), entry.texts);
    for (const Field& field : kFields) {
      SCOPED_TRACE(field.name);
      const char* text = texts.*field.text;
      ASSERT_NE(text, nullptr);
      EXPECT_NE(*text, '\0');
      EXPECT_TRUE(ValidUtf8(text));
    }
    // Font faces by their English family names, which GDI matches on a
    // Windows of any language.
    for (const char* face : {texts.windowFont, texts.inputBoxFont})
      for (const char* c = face; *c; ++c) EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << face;
    EXPECT_NE(AccessKey(texts.inputBoxOk), 0u) << texts.inputBoxOk;
    EXPECT_NE(AccessKey(texts.inputBoxCancel), 0u) << texts.inputBoxCancel;
    EXPECT_NE(AccessKey(texts.inputBoxOk), AccessKey(texts.inputBoxCancel));
    // Labels end in a blank, so that the name or date does not touch the colon.
    EXPECT_EQ(std::string_view(texts.nicknamePrefix).back(), ' ');
    EXPECT_EQ(std::string_view(texts.lastLoginPrefix).back(), ' ');
  }
}

TEST(DisplayLanguage, SimplifiedChineseIsTheOriginalByteForByte) {
  const UiTexts& zh = languages::kSimplifiedChinese;
  const std::pair<const char*, const char*> same[] = {
      {zh.startButton, texts::kStartButton},
      {zh.newButton, texts::kNewButton},
      {zh.newButtonTip, texts::kNewButtonTip},
      {zh.aboutButton, texts::kAboutButton},
      {zh.accountSelectorName, texts::kAccountSelectorName},
      {zh.nicknamePrefix, texts::kNicknamePrefix},
      {zh.lastLoginPrefix, texts::kLastLoginPrefix},
      {zh.loginDateFormat, texts::kLoginDateFormat},
      {zh.failedTitle, texts::kFailedTitle},
      {zh.steamFolderUnreadable, texts::kSteamFolderUnreadable},
      {zh.loginFileUnusable, texts::kLoginFileUnusable},
      {zh.noAccountTitle, texts::kNoAccountTitle},
      {zh.noAccountText, texts::kNoAccountText},
      {zh.stillRunningTitle, texts::kStillRunningTitle},
      {zh.stillRunningText, texts::kStillRunningText},
      {zh.writeFailedTitle, texts::kWriteFailedTitle},
      {zh.writeFailedText, texts::kWriteFailedText},
      {zh.startFailedTitle, texts::kStartFailedTitle},
      {zh.startFailedText, texts::kStartFailedText},
      {zh.newAccountPrompt, texts::kNewAccountPrompt},
      {zh.newAccountTitle, texts::kNewAccountTitle},
  };
  for (const auto& [table, original] : same) EXPECT_STREQ(table, original);
  // Only Simplified Chinese writes its own date; the others show the user's.
  for (const languages::Entry& entry : languages::kAll)
    EXPECT_EQ(entry.texts->loginDateFormat == nullptr, entry.language != Language::SimplifiedChinese) << entry.tag;
}

}  // namespace
