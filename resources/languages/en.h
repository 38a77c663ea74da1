#pragma once
// English: the table of every language without one of its own.
#include "resources/languages/ui_texts.h"

namespace languages {

inline constexpr UiTexts kEnglish{
    .startButton = "Start",
    .newButton = "New",
    .newButtonTip = "Add an account to switch to quickly",
    .aboutButton = "About",
    .accountSelectorName = "Steam account",
    .nicknamePrefix = "Profile name: ",
    .lastLoginPrefix = "Last sign-in: ",
    .loginDateFormat = nullptr,
    .failedTitle = "Failed",
    .steamFolderUnreadable = "Cannot read the Steam folder.",
    .loginFileUnusable = "Cannot read the account data / No usable account on this PC.",
    .noAccountTitle = "No account",
    .noAccountText = "No account yet: click New and sign in to Steam once.",
    .stillRunningTitle = "Steam is still running",
    .stillRunningText = "Please exit Steam first.",
    .writeFailedTitle = "Write failed",
    .startFailedTitle = "Start failed",
    .startFailedText = "Cannot start Steam. Please start it yourself.",
    .newAccountPrompt =
        "Type the Steam account name --> sign in to Steam as usual --> exit Steam --> run Qorvix again",
    .newAccountTitle = "Steam account name",
    .inputBoxOk = "&OK",
    .inputBoxCancel = "&Cancel",
    .messageBoxTitle = "Notice",
    .messageBoxOk = "OK",
    .newButtonWidth = 40,
    .aboutButtonWidth = 40,
    .lastLoginLabelWidth = 160,
    .switchCheckTitle = "Steam may not sign in by itself",
    .needsPasswordText =
        "Steam has no saved sign-in for this account and will ask for its password. Select “Remember me” when you sign in.",
    .showsPickerText =
        "Steam is set to ask which account to use each time it starts, so it will wait at its account list. Pick this account there.",
    .asksOfflineText =
        "This account is set to start in Offline Mode, so Steam will ask first. To stop that, choose Steam > Go Online.",
    .switchCheckGoOn = "Continue",
    .switchCheckCancel = "Cancel",
    .unknownAccountText =
        "Steam has no saved sign-in for “{}”: no account of that name has signed in on this PC, so Steam will ask for its password. Check the name before you continue.",
    .accountOptionUsage =
        "To switch to an account from a shortcut, start Qorvix with the account name first:\nqorvix --account NAME\nSteam’s own options may follow it, for example:\nqorvix --account NAME -applaunch 440",
};

}  // namespace languages
