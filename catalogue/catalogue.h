#pragma once
// The account catalogue as start-up and the main window use it. Windows only:
// these read the registry and the login file and fill the main window's
// controls in the program state.

// Reads, rewrites and parses Steam's login file into the program state's
// AccountTable. Ends the program when Steam's folder is unknown; tells the user
// when the file cannot be parsed and leaves the table empty.
void LoadAccountTable();

// Lists the accounts whose password Steam keeps and preselects the last used.
void FillAccountSelector();

// Shows the selected account's display name and last-login date.
void ShowAccountDetails();
