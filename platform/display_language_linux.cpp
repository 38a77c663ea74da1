// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include <cstdlib>
#include <string_view>

#include "platform/display_language.h"

Language UserDisplayLanguage() {
  // gettext's order: LANGUAGE (a list) only counts when the locale is not
  // "C"; then the first of LC_ALL, LC_MESSAGES and LANG that is set.
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  const char* list = std::getenv("LANGUAGE");
  if (list != nullptr && *list != '\0' && locale != "C" && locale != "POSIX" && !locale.empty()) {
    return LanguageOfLocaleNames(list);
  }
  return LanguageOfLocaleNames(locale);
}
#endif  // defined(__linux__)
