#pragma once
// The account catalogue as start-up and the main window use it. Windows only:
// these parse the login file's bytes, show a message box and drive the
// controls they are given.
#include <windows.h>

#include "catalogue/account_table.h"
#include "catalogue/login_source.h"
#include "toolkit/toolkit_win.h"

// The controls that show the accounts: the selector and its two detail labels.
struct AccountControls {
  ComboBox& selector;
  Label& nickname;
  Label& lastLogin;
};

// Rewrites and parses the bytes of Steam's login file (let go as soon as they
// are rewritten) into the account table. When they cannot be parsed, tells the
// user in a message box owned by `owner` and gives an empty table.
AccountTable LoadAccountTable(LoginFileBytes loginFile, HWND owner);

// Lists the accounts whose password Steam keeps and preselects the last used.
void FillAccountSelector(const AccountTable& table, const AccountControls& controls);

// Shows the selected account's display name and last-login date.
void ShowAccountDetails(const AccountTable& table, const AccountControls& controls);
