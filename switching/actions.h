#pragma once
// The actions of the main window's three buttons.

// Start: ends Steam, points its auto-login at the selected account, starts it
// again with the program's own arguments and ends the program.
void SwitchAndLaunch();

// New: asks for an account name Steam does not know yet and does the same.
void LaunchNewAccount();

// About: opens the maker's web page in the browser.
void OpenMakerPage();
