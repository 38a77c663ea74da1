#pragma once
// Which table of texts the window speaks: the user's display languages decide,
// once, at start. There is no setting of the program's own.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "resources/languages/languages.h"

// The table of one language name, or none when the language has no table.
// Names are BCP 47 as Windows gives them ("fr-FR", "zh-Hant-TW", "es-419") or
// POSIX locale names ("fr_FR.UTF-8", "sr_RS@latin"), in any letter case.
// Chinese goes by script, then by region: Hant, TW, HK and MO are Traditional;
// Hans, CN, SG and a Chinese that says neither are Simplified. Every other
// language goes by its primary subtag (pt-PT gets the Brazilian table).
std::optional<Language> LanguageOfName(std::string_view name);

// The first of the user's languages, in the user's order, that has a table;
// English when none has one (an empty list too).
Language FirstLanguageWithTable(std::span<const std::string> names);

// The same over a list as LANGUAGE holds it, names separated by colons
// ("zh_TW:en_US", "de", "pt_BR.UTF-8@euro"); "C", "POSIX" and unknown
// languages are passed over. Linux only (display_language_linux.cpp).
Language LanguageOfLocaleNames(std::string_view names);

// The display languages of the user running the program, in the user's order,
// walked as FirstLanguageWithTable does: on Windows its display languages
// (GetUserPreferredUILanguages); on Linux the locale's UI languages (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG, as gettext reads them).
Language UserDisplayLanguage();

// The table the program speaks: chosen once at start (UseLanguage), Simplified
// Chinese until then. Every text a user sees or hears comes from it (on Linux,
// from it and the same language's CurrentLinuxTexts).
const UiTexts& CurrentTexts();
Language CurrentLanguage();
void UseLanguage(Language language);
