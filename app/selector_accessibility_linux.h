#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// What a screen reader (AT-SPI) hears of the account selector: its name from
// the language table ("Steam账户", "Steam account"), as on Windows, and the
// selected account as its value and its text (AT-SPI's Text interface, where
// readers find a combo box's entry). Qt's own combo box on Linux is named by
// its current text, which would say the account twice and the control never.
class QComboBox;
class QString;

// Makes every combo box with an accessible name report that name (call once,
// after the QApplication exists and before the window is shown).
void NameComboBoxesForScreenReaders();

// Tells a listening screen reader that the selector's text went from `before`
// to its current entry (call after the selection changed).
void AnnounceSelection(QComboBox& box, const QString& before);
#endif  // defined(__linux__)
