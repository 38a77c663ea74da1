#include "platform/display_language.h"

namespace {

// Primary languages and Chinese sublanguages of a LANGID (winnt.h's values,
// spelt out so that this file needs no Windows header).
constexpr unsigned kChinese = 0x04;
constexpr unsigned kEnglish = 0x09;
constexpr unsigned kFrench = 0x0C;
constexpr unsigned kGerman = 0x07;
constexpr unsigned kJapanese = 0x11;
constexpr unsigned kKorean = 0x12;
constexpr unsigned kPortuguese = 0x16;
constexpr unsigned kRussian = 0x19;
constexpr unsigned kSpanish = 0x0A;

constexpr unsigned kTaiwan = 0x01;
constexpr unsigned kHongKong = 0x03;
constexpr unsigned kMacau = 0x05;
constexpr unsigned kHant = 0x1F;  // zh-Hant, 0x7C04

const UiTexts* g_texts = &languages::kSimplifiedChinese;

}  // namespace

const UiTexts& CurrentTexts() { return *g_texts; }

void UseLanguage(Language language) { g_texts = &TextsFor(language); }

Language LanguageOfLangId(std::uint16_t langId) {
  const unsigned primary = langId & 0x3FFu;
  const unsigned sub = langId >> 10;
  switch (primary) {
    case kChinese:
      // zh-CN, zh-SG and zh-Hans (0x0004) are Simplified, and so is a Chinese
      // whose script the id does not say.
      return sub == kTaiwan || sub == kHongKong || sub == kMacau || sub == kHant ? Language::TraditionalChinese
                                                                                 : Language::SimplifiedChinese;
    case kEnglish: return Language::English;
    case kRussian: return Language::Russian;
    case kSpanish: return Language::Spanish;
    case kPortuguese: return Language::Portuguese;
    case kGerman: return Language::German;
    case kJapanese: return Language::Japanese;
    case kFrench: return Language::French;
    case kKorean: return Language::Korean;
    default: return Language::English;
  }
}
