#pragma once
// One language's texts: everything a user of both editions sees or hears (the
// Windows edition's own in texts_win.h, the Linux edition's in
// texts_linux.h). Every text is UTF-8. The window title is the same in every
// language (texts::kWindowTitle). Plain data: the tables are in this folder,
// one file per language, gathered by languages.h.

struct UiTexts {
  // Main window.
  const char* startButton;
  const char* newButton;
  const char* newButtonTip;
  const char* aboutButton;
  // What a screen reader calls the account selector.
  const char* accountSelectorName;
  // Account details, shown in front of the persona name and the date.
  const char* nicknamePrefix;
  const char* lastLoginPrefix;
  // Year, month and day as a printf format; null where the date is shown in
  // the user's own short date format (GetDateFormatEx).
  const char* loginDateFormat;

  // Loading the login file.
  const char* failedTitle;
  const char* steamFolderUnreadable;
  const char* loginFileUnusable;
  // Switching.
  const char* noAccountTitle;
  const char* noAccountText;
  const char* stillRunningTitle;
  const char* stillRunningText;
  const char* writeFailedTitle;
  const char* startFailedTitle;
  const char* startFailedText;
  // The new-account prompt; its buttons carry access keys (&).
  const char* newAccountPrompt;
  const char* newAccountTitle;
  const char* inputBoxOk;
  const char* inputBoxCancel;

  // The message box: the title of a box given none, and its one button.
  const char* messageBoxTitle;
  const char* messageBoxOk;

  // Widths in pixels at 96 DPI of the controls that grow where no honest
  // wording fits the Simplified Chinese size (80 x 40 start, 40 x 40 new and
  // about, 160 last-login label). The row keeps its order and gaps.
  int newButtonWidth;
  int aboutButtonWidth;
  int lastLoginLabelWidth;

  // The question before a switch that Steam's files say would stop short of
  // the account: its title, one paragraph per reason (each says what to do),
  // and its two buttons, go on and cancel.
  const char* switchCheckTitle;
  const char* needsPasswordText;
  const char* showsPickerText;
  const char* asksOfflineText;
  const char* switchCheckGoOn;
  const char* switchCheckCancel;

  // The switch asked for on the command line (`--account NAME`, no window):
  // the question for a name Steam has not remembered ("{}" stands for the
  // name; under the switch check's title and buttons), and the usage shown
  // for an option without a name (under the no-account title).
  const char* unknownAccountText;
  const char* accountOptionUsage;
};
