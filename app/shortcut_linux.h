#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The switch asked for on the command line (`--account NAME`, first) on
// Linux: no main window, only the boxes the switch needs, each a window of
// its own; Qt must be up.
#include <string>
#include <vector>

// Switches Steam to `accountName` as the start button would, with
// `steamArguments` for Steam: 0 when Steam was started for the account, 1
// when the switch did not happen (no name, no Steam, refused, cancelled or
// failed), the program's exit code.
int SwitchFromShortcut(const std::string& accountName, const std::vector<std::string>& steamArguments);
#endif  // defined(__linux__)
