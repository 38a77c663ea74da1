#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux program's message box and account-name prompt (Qt), with every
// text from the language table, as the Windows toolkit's MsgBox and InputBox.
#include <functional>
#include <string>
#include <string_view>

#include "resources/languages/texts_linux.h"
#include "resources/languages/ui_texts.h"
#include "switching/steam_services_linux.h"

class QWidget;

// An information box with one button (the table's messageBoxOk), modal to
// `owner` (which may be hidden or null). Returns when it is closed. Without an
// owner, this box and the two questions are ordinary top-level windows, with
// their own task bar entry.
void ShowMessageBox(QWidget* owner, const UiTexts& texts, std::string_view title, std::string_view text);

// A one-line prompt with the table's OK and Cancel buttons, modal to `owner`:
// the text typed, exactly, or empty when cancelled or closed.
// The question before a switch that may stop short of the account: go on and
// cancel (the default; Escape and the close button too). True only for go on.
bool AskGoOn(QWidget* owner, const UiTexts& texts, std::string_view title, std::string_view text);

// The question when Steam is still closing after the shutdown wait: wait
// (the default: Enter waits on) and cancel (Escape and the close button
// too). `steamHasEnded` is asked every 200 ms while it is shown; when it says
// yes the box closes by itself and the answer is SteamEnded.
SlowSteamAnswer AskKeepWaiting(QWidget* owner, const UiTexts& texts, const LinuxTexts& linuxTexts,
                               const std::function<bool()>& steamHasEnded);

// The prompt for a name, its field empty: the text typed, or empty when
// cancelled (Escape, the close button).
std::string AskText(QWidget* owner, const UiTexts& texts, std::string_view prompt, std::string_view title);
#endif  // defined(__linux__)
