#pragma once
// Every text of the program's table, by name, for the tests that check the
// table as a whole: each text has a GBK form, and the program converts it as
// an independent converter does.
#include "resources/texts.h"

namespace test_support {

template <typename Char>
struct NamedText {
  const char* name;
  const Char* text;
};

// UTF-8, converted to GBK by the program.
inline constexpr NamedText<char> kUtf8Texts[] = {
    {"WindowTitle", texts::kWindowTitle},
    {"StartButton", texts::kStartButton},
    {"NewButton", texts::kNewButton},
    {"NewButtonTip", texts::kNewButtonTip},
    {"AboutButton", texts::kAboutButton},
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
    {"DefaultFontName", texts::kDefaultFontName}, {"MessageBoxTitle", texts::kMessageBoxTitle},
    {"MessageBoxOk", texts::kMessageBoxOk},       {"InputBoxFontName", texts::kInputBoxFontName},
    {"InputBoxOk", texts::kInputBoxOk},           {"InputBoxCancel", texts::kInputBoxCancel},
};

}  // namespace test_support
