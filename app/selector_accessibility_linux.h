#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// What a screen reader (AT-SPI) hears of the account selector: its name from
// the language table ("Steam账户", "Steam account"), as on Windows, and the
// selected account as its value. Qt's own combo box on Linux is named by its
// current text, which would say the account twice and the control never.

// Makes every combo box with an accessible name report that name (call once,
// after the QApplication exists and before the window is shown).
void NameComboBoxesForScreenReaders();
#endif  // defined(__linux__)
