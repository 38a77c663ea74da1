#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux program's message box and account-name prompt (Qt), with every
// text from the language table, as the Windows toolkit's MsgBox and InputBox.
#include <string>
#include <string_view>

#include "resources/languages/ui_texts.h"

class QWidget;

// An information box with one button (the table's messageBoxOk), modal to
// `owner` (which may be hidden or null). Returns when it is closed.
void ShowMessageBox(QWidget* owner, const UiTexts& texts, std::string_view title, std::string_view text);

// A one-line prompt with the table's OK and Cancel buttons, modal to `owner`:
// the text typed, exactly, or empty when cancelled or closed.
// The question before a switch that may stop short of the account: go on and
// cancel (the default; Escape and the close button too). True only for go on.
bool AskGoOn(QWidget* owner, const UiTexts& texts, std::string_view title, std::string_view text);

std::string AskText(QWidget* owner, const UiTexts& texts, std::string_view prompt, std::string_view title,
                    std::string_view initial);
#endif  // defined(__linux__)
