#include <windows.h>

#include "platform/display_language.h"

// The user's display language, not the locale of dates and numbers, nor the
// system's ANSI code page: the one Windows' own windows speak to this user.
Language UserDisplayLanguage() { return LanguageOfLangId(GetUserDefaultUILanguage()); }
