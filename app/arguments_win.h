#pragma once
// The program's own command-line arguments, captured once at start-up and
// handed on to Steam (joined by JoinArguments, app/argument_quoting.h).

#include "app/program_state_win.h"

// Replaces the program state's argument list with the arguments after the
// program's own path, in UTF-16 exactly as the command line gave them. Returns
// their number.
int CaptureArguments(ProgramState& state);
