#pragma once
// The program's own command-line arguments, captured once at start-up and
// handed on to Steam. Both work on the program state.

// Replaces the argument list with the arguments after the program's own path,
// each converted to GBK. Returns their number.
int CaptureArguments();

// Builds PassThroughArguments from the argument list.
void JoinArguments();
