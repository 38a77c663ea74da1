#pragma once
// Every text of the program's table, by name, and the check both test builds
// run over it: each text is well-formed UTF-8 and not empty, as the system's
// own converter judges it (tests/support/text_conversion.h), so that the
// toolkit's conversion to UTF-16 loses nothing.
#include <gtest/gtest.h>

#include <string>

#include "resources/texts.h"
#include "tests/support/text_conversion.h"

namespace test_support {

template <typename Char>
struct NamedText {
  const char* name;
  const Char* text;
};

// UTF-8, used by the program as they stand.
inline constexpr NamedText<char> kUtf8Texts[] = {
    {"WindowTitle", texts::kWindowTitle},
    {"StartButton", texts::kStartButton},
    {"NewButton", texts::kNewButton},
    {"NewButtonTip", texts::kNewButtonTip},
    {"AboutButton", texts::kAboutButton},
    {"AccountSelectorName", texts::kAccountSelectorName},
    {"NicknamePrefix", texts::kNicknamePrefix},
    {"LastLoginPrefix", texts::kLastLoginPrefix},
    {"LoginDateFormat", texts::kLoginDateFormat},
    {"FailedTitle", texts::kFailedTitle},
    {"SteamFolderUnreadable", texts::kSteamFolderUnreadable},
    {"LoginFileUnusable", texts::kLoginFileUnusable},
    {"NoAccountTitle", texts::kNoAccountTitle},
    {"NoAccountText", texts::kNoAccountText},
    {"StillRunningTitle", texts::kStillRunningTitle},
    {"StillRunningText", texts::kStillRunningText},
    {"WriteFailedTitle", texts::kWriteFailedTitle},
    {"WriteFailedText", texts::kWriteFailedText},
    {"StartFailedTitle", texts::kStartFailedTitle},
    {"StartFailedText", texts::kStartFailedText},
    {"NewAccountPrompt", texts::kNewAccountPrompt},
    {"NewAccountTitle", texts::kNewAccountTitle},
};

// UTF-16, handed to the Windows API as they are (Windows tests only: wchar_t
// is UTF-32 on Linux).
inline constexpr NamedText<wchar_t> kWideTexts[] = {
    {"DefaultFontName", texts::kDefaultFontName},
    {"MessageBoxTitle", texts::kMessageBoxTitle},
    {"MessageBoxOk", texts::kMessageBoxOk},
    {"InputBoxFontName", texts::kInputBoxFontName},
    {"InputBoxOk", texts::kInputBoxOk},
    {"InputBoxCancel", texts::kInputBoxCancel},
    {"MinimizeButtonName", texts::kMinimizeButtonName},
    {"MaximizeButtonName", texts::kMaximizeButtonName},
    {"RestoreButtonName", texts::kRestoreButtonName},
    {"CloseButtonName", texts::kCloseButtonName},
    {"PressAction", texts::kPressAction},
};

inline void ExpectEachUtf8TextIsWellFormed() {
  for (const auto& text : kUtf8Texts) {
    SCOPED_TRACE(text.name);
    ASSERT_NE(*text.text, '\0');
    EXPECT_TRUE(IsWellFormedUtf8(text.text)) << "not well-formed UTF-8";
  }
}

}  // namespace test_support
