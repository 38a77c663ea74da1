#pragma once
// The actions of the main window's start and new buttons, over the program's
// services (the switch itself is switching/switch_sequence.h).

// Start: ends Steam, points its auto-login at the selected account, starts it
// again with the program's own arguments and ends the program.
void SwitchAndLaunch();

// New: asks for an account name Steam does not know yet and does the same.
void LaunchNewAccount();
