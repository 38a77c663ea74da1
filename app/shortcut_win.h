#pragma once
// The switch asked for on the command line (`--account NAME`, first): no main
// window, only the boxes the switch needs, each a window of its own.
#include <string_view>

// Switches Steam to `accountName` as the start button would, and ends the
// program: exit code 0 when Steam was started for the account, 1 when the
// switch did not happen (no name, no Steam folder, cancelled or failed), so
// that a launcher can tell. Never returns.
// Steam is started with `passThroughArguments` (the program's own, joined).
[[noreturn]] void SwitchFromShortcut(std::u16string_view accountName, std::u16string_view passThroughArguments);
