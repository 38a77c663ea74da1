// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include <cstdlib>
#include <string_view>

#include "platform/display_language_linux.h"

#include <string>
#include <vector>

Language LanguageOfLocaleNames(std::string_view names) {
  std::vector<std::string> list;
  for (std::size_t colon; (colon = names.find(':')) != std::string_view::npos; names.remove_prefix(colon + 1))
    list.emplace_back(names.substr(0, colon));
  list.emplace_back(names);
  return FirstLanguageWithTable(list);
}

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

const LinuxTexts& CurrentLinuxTexts() { return LinuxTextsFor(CurrentLanguage()); }
#endif  // defined(__linux__)
