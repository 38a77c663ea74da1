#pragma once
// The program's own command-line arguments, captured once at start-up and
// handed on to Steam. Both work on the program state.

// Replaces the argument list with the arguments after the program's own path,
// each converted to GBK, and keeps them in UTF-16 exactly as the command line
// gave them. Returns their number.
int CaptureArguments();

// Builds PassThroughArguments from the argument list, and its UTF-16 form,
// which Steam is started with, from the exact arguments.
void JoinArguments();
