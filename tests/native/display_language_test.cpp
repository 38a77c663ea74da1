// Which table of texts a Windows display language picks, and what every table
// must hold.
#include "platform/display_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/support/all_texts.h"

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
  // The program's texts before it spoke other languages.
  const UiTexts& zh = languages::kSimplifiedChinese;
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
      {zh.writeFailedText, "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!"},
      {zh.startFailedTitle, "运行失败"},
      {zh.startFailedText, "Steam主进程运行失败,请尝试手动运行!"},
      {zh.newAccountPrompt, "请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序"},
      {zh.newAccountTitle, "输入Steam帐号"},
      {zh.inputBoxOk, "确认输入(&O)"},
      {zh.inputBoxCancel, "取消(&C)"},
      {zh.messageBoxTitle, "提示："},
      {zh.messageBoxOk, "确认"},
      {zh.windowFailure, "Qorvix 无法创建窗口，程序将退出。"},
      {zh.minimizeButtonName, "最小化"},
      {zh.maximizeButtonName, "最大化"},
      {zh.restoreButtonName, "还原"},
      {zh.closeButtonName, "关闭"},
      {zh.pressAction, "按下"},
      // The same faces, by the English names that match on any Windows.
      {zh.windowFont, "Microsoft YaHei"},
      {zh.inputBoxFont, "SimSun"},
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
