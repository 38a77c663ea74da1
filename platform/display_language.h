#pragma once
// Which table of texts the window speaks: the Windows display language
// decides, once, at start. There is no setting of the program's own.
#include <cstdint>
#include <string_view>

#include "resources/languages/languages.h"

// The language of a Windows language id (LANGID, as GetUserDefaultUILanguage
// returns it): Chinese by script (zh-CN, zh-SG and zh-Hans Simplified; zh-TW,
// zh-HK, zh-MO and zh-Hant Traditional), every other language by its primary
// language, English for a language without a table of its own.
Language LanguageOfLangId(std::uint16_t langId);

// The language of the first POSIX locale name with a table of its own, in a
// list as LANGUAGE holds it ("zh_TW:en_US", "de", "pt_BR.UTF-8@euro"); "C",
// "POSIX" and unknown languages are passed over, English when none has one.
// Chinese by script or region: zh_TW, zh_HK, zh_MO and zh_Hant are
// Traditional, every other Chinese Simplified.
Language LanguageOfLocaleNames(std::string_view names);

// The display language of the user running the program: on Windows its
// display language; on Linux the locale's UI languages in order (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG, as gettext reads them).
Language UserDisplayLanguage();

// The table the program speaks: chosen once at start (UseLanguage), Simplified
// Chinese until then. Every text a user sees or hears comes from it.
const UiTexts& CurrentTexts();
void UseLanguage(Language language);
