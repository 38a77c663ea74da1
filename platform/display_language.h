#pragma once
// Which table of texts the window speaks: the Windows display language
// decides, once, at start. There is no setting of the program's own.
#include <cstdint>

#include "resources/languages/languages.h"

// The language of a Windows language id (LANGID, as GetUserDefaultUILanguage
// returns it): Chinese by script (zh-CN, zh-SG and zh-Hans Simplified; zh-TW,
// zh-HK, zh-MO and zh-Hant Traditional), every other language by its primary
// language, English for a language without a table of its own.
Language LanguageOfLangId(std::uint16_t langId);

// The display language of the user running the program (Windows only).
Language UserDisplayLanguage();

// The table the program speaks: chosen once at start (UseLanguage), Simplified
// Chinese until then. Every text a user sees or hears comes from it.
const UiTexts& CurrentTexts();
void UseLanguage(Language language);
