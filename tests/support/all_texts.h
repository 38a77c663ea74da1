#pragma once
// Every text of every language table, by name, and the check both test builds
// run over them: each text is well-formed UTF-8 and not empty, as the system's
// own converter judges it (tests/support/text_conversion.h), so that the
// toolkit's conversion to UTF-16 loses nothing.
#include <gtest/gtest.h>

#include <string>

#include "resources/languages/languages.h"
#include "resources/languages/texts_win.h"
#include "resources/texts.h"
#include "tests/support/text_conversion.h"

namespace test_support {

// A text of a table, by name.
struct TextField {
  const char* name;
  const char* UiTexts::*text;
};
inline constexpr TextField kTextFields[] = {
    {"startButton", &UiTexts::startButton},
    {"newButton", &UiTexts::newButton},
    {"newButtonTip", &UiTexts::newButtonTip},
    {"aboutButton", &UiTexts::aboutButton},
    {"accountSelectorName", &UiTexts::accountSelectorName},
    {"nicknamePrefix", &UiTexts::nicknamePrefix},
    {"lastLoginPrefix", &UiTexts::lastLoginPrefix},
    {"failedTitle", &UiTexts::failedTitle},
    {"steamFolderUnreadable", &UiTexts::steamFolderUnreadable},
    {"loginFileUnusable", &UiTexts::loginFileUnusable},
    {"noAccountTitle", &UiTexts::noAccountTitle},
    {"noAccountText", &UiTexts::noAccountText},
    {"stillRunningTitle", &UiTexts::stillRunningTitle},
    {"stillRunningText", &UiTexts::stillRunningText},
    {"writeFailedTitle", &UiTexts::writeFailedTitle},
    {"startFailedTitle", &UiTexts::startFailedTitle},
    {"startFailedText", &UiTexts::startFailedText},
    {"newAccountPrompt", &UiTexts::newAccountPrompt},
    {"newAccountTitle", &UiTexts::newAccountTitle},
    {"inputBoxOk", &UiTexts::inputBoxOk},
    {"inputBoxCancel", &UiTexts::inputBoxCancel},
    {"messageBoxTitle", &UiTexts::messageBoxTitle},
    {"messageBoxOk", &UiTexts::messageBoxOk},
    {"switchCheckTitle", &UiTexts::switchCheckTitle},
    {"needsPasswordText", &UiTexts::needsPasswordText},
    {"showsPickerText", &UiTexts::showsPickerText},
    {"asksOfflineText", &UiTexts::asksOfflineText},
    {"switchCheckGoOn", &UiTexts::switchCheckGoOn},
    {"switchCheckCancel", &UiTexts::switchCheckCancel},
    {"unknownAccountText", &UiTexts::unknownAccountText},
    {"accountOptionUsage", &UiTexts::accountOptionUsage},
};

// A text of the Windows edition's own tables (texts_win.h), by name.
struct WindowsTextField {
  const char* name;
  const char* WindowsTexts::*text;
};
inline constexpr WindowsTextField kWindowsTextFields[] = {
    {"writeFailedText", &WindowsTexts::writeFailedText},
    {"windowFailure", &WindowsTexts::windowFailure},
    {"minimizeButtonName", &WindowsTexts::minimizeButtonName},
    {"maximizeButtonName", &WindowsTexts::maximizeButtonName},
    {"restoreButtonName", &WindowsTexts::restoreButtonName},
    {"closeButtonName", &WindowsTexts::closeButtonName},
    {"pressAction", &WindowsTexts::pressAction},
    {"windowFont", &WindowsTexts::windowFont},
    {"inputBoxFont", &WindowsTexts::inputBoxFont},
};

// Calls `check(name, text)` for the window title and every text of every
// table, the Windows edition's own too.
template <typename Check>
void ForEachText(Check check) {
  check(std::string("windowTitle"), texts::kWindowTitle);
  for (const languages::Entry& entry : languages::kAll) {
    for (const TextField& field : kTextFields)
      check(std::string(entry.tag) + " " + field.name, entry.texts->*field.text);
    for (const WindowsTextField& field : kWindowsTextFields)
      check(std::string(entry.tag) + " " + field.name, WindowsTextsFor(entry.language).*field.text);
  }
}

inline void ExpectEachUtf8TextIsWellFormed() {
  ForEachText([](const std::string& name, const char* text) {
    SCOPED_TRACE(name);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(*text, '\0');
    EXPECT_TRUE(IsWellFormedUtf8(text)) << "not well-formed UTF-8";
  });
}

}  // namespace test_support
