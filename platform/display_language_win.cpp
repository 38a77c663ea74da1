#include <windows.h>

#include <string>
#include <vector>

#include "platform/display_language_win.h"
#include "platform/wide_text_win.h"

namespace {

// The names of a list of NUL-terminated names that ends with an empty one.
std::vector<std::string> NamesOfList(const std::wstring& list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size() && list[at] != L'\0';) {
    const std::size_t end = list.find(L'\0', at);
    const std::size_t stop = end == std::wstring::npos ? list.size() : end;
    names.push_back(WideToUtf8(std::wstring_view(list).substr(at, stop - at)));
    at = stop + 1;
  }
  return names;
}

// The user's display languages, in the user's order (Settings, Language):
// names such as "it-IT", then "fr-FR". Empty when Windows cannot say.
std::vector<std::string> UserPreferredUILanguages() {
  ULONG count = 0;
  ULONG length = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0) return {};
  std::wstring list(length, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &length)) return {};
  list.resize(length);
  return NamesOfList(list);
}

}  // namespace

// The user's display languages, not the locale of dates and numbers, nor the
// system's ANSI code page: the ones Windows' own windows speak to this user,
// in the order the user put them. Should the list not be there, the one
// display language.
const WindowsTexts& CurrentWindowsTexts() { return WindowsTextsFor(CurrentLanguage()); }

Language UserDisplayLanguage() {
  std::vector<std::string> names = UserPreferredUILanguages();
  if (names.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
      names.push_back(WideToUtf8(name));
  }
  return FirstLanguageWithTable(names);
}
