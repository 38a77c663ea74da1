#pragma once
// The languages the window speaks, and each one's table of texts.
#include "resources/languages/de.h"
#include "resources/languages/en.h"
#include "resources/languages/es.h"
#include "resources/languages/fr.h"
#include "resources/languages/ja.h"
#include "resources/languages/ko.h"
#include "resources/languages/pt_br.h"
#include "resources/languages/ru.h"
#include "resources/languages/ui_texts.h"
#include "resources/languages/zh_hans.h"
#include "resources/languages/zh_hant.h"

enum class Language {
  SimplifiedChinese,
  TraditionalChinese,
  English,
  Russian,
  Spanish,
  Portuguese,
  German,
  Japanese,
  French,
  Korean,
};

namespace languages {

struct Entry {
  Language language;
  const char* tag;  // BCP 47, for tests and screenshots
  const UiTexts* texts;
};

inline constexpr Entry kAll[] = {
    {Language::SimplifiedChinese, "zh-CN", &kSimplifiedChinese},
    {Language::TraditionalChinese, "zh-TW", &kTraditionalChinese},
    {Language::English, "en-US", &kEnglish},
    {Language::Russian, "ru-RU", &kRussian},
    {Language::Spanish, "es-ES", &kSpanish},
    {Language::Portuguese, "pt-BR", &kPortuguese},
    {Language::German, "de-DE", &kGerman},
    {Language::Japanese, "ja-JP", &kJapanese},
    {Language::French, "fr-FR", &kFrench},
    {Language::Korean, "ko-KR", &kKorean},
};

}  // namespace languages

// The table of texts of a language.
constexpr const UiTexts& TextsFor(Language language) {
  for (const languages::Entry& entry : languages::kAll)
    if (entry.language == language) return *entry.texts;
  return languages::kEnglish;
}
