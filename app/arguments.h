#pragma once
// The program's own command-line arguments, captured once at start-up and
// handed on to Steam. Both work on the program state.

// Replaces the argument list with the arguments after the program's own path,
// in UTF-16 exactly as the command line gave them. Returns their number.
int CaptureArguments();

// Builds PassThroughArguments, which Steam is started with, from the argument
// list.
void JoinArguments();
