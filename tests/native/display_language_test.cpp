// Which table of texts a user's languages pick, and what every table
// must hold.
#include "platform/display_language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/all_texts.h"

namespace {

TEST(DisplayLanguage, NamePicksTheTable) {
  struct Case {
    const char* name;
    std::optional<Language> expected;
  };
  const Case cases[] = {
      {"zh-CN", Language::SimplifiedChinese},
      {"zh-SG", Language::SimplifiedChinese},
      {"zh-Hans", Language::SimplifiedChinese},
      {"zh-Hans-CN", Language::SimplifiedChinese},
      {"zh-Hans-HK", Language::SimplifiedChinese},  // the script decides over the region
      {"zh", Language::SimplifiedChinese},          // a Chinese that says neither
      {"zh-CHS", Language::SimplifiedChinese},      // the legacy neutral names
      {"zh-CHT", Language::TraditionalChinese},
      {"zh-TW", Language::TraditionalChinese},
      {"zh-HK", Language::TraditionalChinese},
      {"zh-MO", Language::TraditionalChinese},
      {"zh-Hant", Language::TraditionalChinese},
      {"zh-Hant-TW", Language::TraditionalChinese},
      {"zh-Hant-CN", Language::TraditionalChinese},
      {"en-US", Language::English},
      {"en-GB", Language::English},
      {"ru-RU", Language::Russian},
      {"es-ES", Language::Spanish},
      {"es-MX", Language::Spanish},
      {"es-419", Language::Spanish},
      {"pt-BR", Language::Portuguese},
      {"pt-PT", Language::Portuguese},  // the Brazilian table serves
      {"de-DE", Language::German},
      {"de-CH", Language::German},
      {"ja-JP", Language::Japanese},
      {"fr-FR", Language::French},
      {"fr-CA", Language::French},
      {"ko-KR", Language::Korean},
      {"ko", Language::Korean},
      // POSIX locale names, as the environment gives them on Linux.
      {"fr_FR", Language::French},
      {"fr_FR.UTF-8", Language::French},
      {"zh_TW.UTF-8", Language::TraditionalChinese},
      {"zh_CN.GB18030", Language::SimplifiedChinese},
      {"de_DE@euro", Language::German},
      // Letter case does not matter.
      {"ZH-hant", Language::TraditionalChinese},
      {"FR-fr", Language::French},
      // No table of their own.
      {"it-IT", std::nullopt},
      {"ca-ES", std::nullopt},
      {"uk-UA", std::nullopt},
      {"sr_RS@latin", std::nullopt},
      {"qps-ploc", std::nullopt},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"e", std::nullopt},
      {"eng", std::nullopt},
      {"fra-FR", std::nullopt},
      {"frx", std::nullopt},
      {"zhx-TW", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageOfName(c.name), c.expected) << '"' << c.name << '"';
}

TEST(DisplayLanguage, FirstLanguageOfTheListWithATableIsSpoken) {
  struct Case {
    std::vector<std::string> names;  // in the user's order
    Language expected;
  };
  const Case cases[] = {
      {{"fr-FR"}, Language::French},
      {{"it-IT", "fr-FR"}, Language::French},
      {{"ca-ES", "es-ES"}, Language::Spanish},
      {{"ca-ES", "it-IT", "pt-PT", "en-US"}, Language::Portuguese},
      {{"de-DE", "fr-FR"}, Language::German},
      {{"en-GB", "ja-JP"}, Language::English},  // English is a table of its own
      {{"zh-Hant-TW", "zh-Hans-CN"}, Language::TraditionalChinese},
      {{"it-IT"}, Language::English},
      {{"it-IT", "ca-ES", "uk-UA"}, Language::English},
      {{"", "ko-KR"}, Language::Korean},
      {{}, Language::English},
  };
  for (const Case& c : cases) {
    std::string list;
    for (const std::string& name : c.names) list += name + ' ';
    EXPECT_EQ(FirstLanguageWithTable(c.names), c.expected) << list;
  }
}

// A button's access key: one '&' before a character, and the prompt's two
// buttons on different keys.
char32_t AccessKey(std::string_view text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
  return static_cast<unsigned char>(text[amp + 1]) | (amp + 2 < text.size() ? text[amp + 2] << 8 : 0);
}

TEST(DisplayLanguage, EveryTableIsComplete) {
  test_support::ExpectEachUtf8TextIsWellFormed();
  for (const languages::Entry& entry : languages::kAll) {
    SCOPED_TRACE(entry.tag);
    const UiTexts& texts = *entry.texts;
    EXPECT_EQ(&TextsFor(entry.language), entry.texts);
    // Font faces by their English family names, which GDI matches on a
    // Windows of any language.
    const WindowsTexts& own = WindowsTextsFor(entry.language);
    for (const char* face : {own.windowFont, own.inputBoxFont})
      for (const char* c = face; *c; ++c) EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << face;
    EXPECT_NE(AccessKey(texts.inputBoxOk), 0u) << texts.inputBoxOk;
    EXPECT_NE(AccessKey(texts.inputBoxCancel), 0u) << texts.inputBoxCancel;
    EXPECT_NE(AccessKey(texts.inputBoxOk), AccessKey(texts.inputBoxCancel));
    // Labels end in a blank, so that the name or date does not touch the
    // colon, or in a full-width colon, which holds its own room.
    for (const std::string_view prefix : {texts.nicknamePrefix, texts.lastLoginPrefix})
      EXPECT_TRUE(prefix.ends_with(' ') || prefix.ends_with("：")) << prefix;
  }
}

TEST(DisplayLanguage, SimplifiedChineseIsTheOriginalByteForByte) {
  // The program's texts before it spoke other languages.
  const UiTexts& zh = languages::kSimplifiedChinese;
  const WindowsTexts& zhWindows = languages::kSimplifiedChineseWindows;
  const std::pair<const char*, const char*> same[] = {
      {zh.startButton, "启动"},
      {zh.newButton, "新建"},
      {zh.newButtonTip, "新建用于快速切换的账户"},
      {zh.aboutButton, "关于"},
      {zh.accountSelectorName, "Steam账户"},
      {zh.nicknamePrefix, "用户昵称: "},
      {zh.lastLoginPrefix, "上次登入: "},
      {zh.loginDateFormat, "%d年%d月%d日"},
      {zh.failedTitle, "失败"},
      {zh.steamFolderUnreadable, "Steam目录读取失败"},
      {zh.loginFileUnusable, "数据解析失败 / 本机无任何可用的账户信息"},
      {zh.noAccountTitle, "无任何账户"},
      {zh.noAccountText, "无任何账户时请点击新建并正常登录一次!"},
      {zh.stillRunningTitle, "Steam仍在运行"},
      {zh.stillRunningText, "请先退出Steam!"},
      {zh.writeFailedTitle, "写入失败"},
      {zhWindows.writeFailedText, "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!"},
      {zh.startFailedTitle, "运行失败"},
      {zh.startFailedText, "Steam主进程运行失败,请尝试手动运行!"},
      {zh.newAccountPrompt, "请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序"},
      {zh.newAccountTitle, "输入Steam帐号"},
      {zh.inputBoxOk, "确认输入(&O)"},
      {zh.inputBoxCancel, "取消(&C)"},
      {zh.messageBoxTitle, "提示："},
      {zh.messageBoxOk, "确认"},
      {zhWindows.windowFailure, "Qorvix 无法创建窗口，程序将退出。"},
      {zhWindows.minimizeButtonName, "最小化"},
      {zhWindows.maximizeButtonName, "最大化"},
      {zhWindows.restoreButtonName, "还原"},
      {zhWindows.closeButtonName, "关闭"},
      {zhWindows.pressAction, "按下"},
      // The same faces, by the English names that match on any Windows.
      {zhWindows.windowFont, "Microsoft YaHei"},
      {zhWindows.inputBoxFont, "SimSun"},
  };
  for (const auto& [table, original] : same) EXPECT_STREQ(table, original);
  // Only Simplified Chinese writes its own date; the others show the user's.
  for (const languages::Entry& entry : languages::kAll)
    EXPECT_EQ(entry.texts->loginDateFormat == nullptr, entry.language != Language::SimplifiedChinese) << entry.tag;
}

TEST(DisplayLanguage, LocaleNamesPickTheFirstLanguageWithATable) {
  const struct {
    const char* names;  // as LANGUAGE or LANG holds them
    Language language;
  } cases[] = {
      {"zh_CN.UTF-8", Language::SimplifiedChinese},
      {"zh_SG", Language::SimplifiedChinese},
      {"zh", Language::SimplifiedChinese},
      {"zh_TW.UTF-8", Language::TraditionalChinese},
      {"zh_HK.Big5-HKSCS", Language::TraditionalChinese},
      {"zh_MO", Language::TraditionalChinese},
      {"zh-Hant", Language::TraditionalChinese},
      {"en_US.UTF-8", Language::English},
      {"de_DE.UTF-8@euro", Language::German},
      {"pt_BR", Language::Portuguese},
      {"pt_PT", Language::Portuguese},
      {"ja_JP.eucJP", Language::Japanese},
      {"ko_KR.UTF-8", Language::Korean},
      {"ru_RU.KOI8-R", Language::Russian},
      {"es_MX", Language::Spanish},
      {"fr_CA", Language::French},
      // A list: the first with a table; C, POSIX and unknown ones passed over.
      {"nl_NL:fr_FR:en_US", Language::French},
      {"C:ko", Language::Korean},
      {"::ja", Language::Japanese},
      // Nothing usable: English.
      {"", Language::English},
      {"C", Language::English},
      {"POSIX", Language::English},
      {"C.UTF-8", Language::English},
      {"nl_NL.UTF-8", Language::English},
      {"zhx_CN", Language::English},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(LanguageOfLocaleNames(c.names), c.language);
  }
}

}  // namespace
