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

namespace {

// The language of one locale name, or none when it has no table.
bool LanguageOfLocaleName(std::string_view name, Language& language) {
  const std::size_t end = name.find_first_of(".@");
  if (end != std::string_view::npos) name = name.substr(0, end);
  const std::string_view code = name.substr(0, name.find_first_of("_-"));
  const std::string_view rest = code.size() < name.size() ? name.substr(code.size() + 1) : std::string_view();
  struct Code {
    std::string_view code;
    Language language;
  };
  static constexpr Code kCodes[] = {
      {"en", Language::English}, {"ru", Language::Russian},  {"es", Language::Spanish}, {"pt", Language::Portuguese},
      {"de", Language::German},  {"ja", Language::Japanese}, {"fr", Language::French},  {"ko", Language::Korean},
  };
  if (code == "zh") {
    const bool traditional = rest == "TW" || rest == "HK" || rest == "MO" || rest.starts_with("Hant");
    language = traditional ? Language::TraditionalChinese : Language::SimplifiedChinese;
    return true;
  }
  for (const Code& entry : kCodes) {
    if (entry.code == code) {
      language = entry.language;
      return true;
    }
  }
  return false;
}

}  // namespace

Language LanguageOfLocaleNames(std::string_view names) {
  while (!names.empty()) {
    const std::size_t colon = names.find(':');
    Language language;
    if (LanguageOfLocaleName(names.substr(0, colon), language)) return language;
    if (colon == std::string_view::npos) break;
    names.remove_prefix(colon + 1);
  }
  return Language::English;
}
