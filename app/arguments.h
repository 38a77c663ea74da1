#pragma once
// The program's own command-line arguments, captured once at start-up and
// handed on to Steam (joined by JoinArguments, app/argument_quoting.h).
#include <string>
#include <vector>

// The arguments after the program's own path, in UTF-16 exactly as the command
// line gave them.
std::vector<std::u16string> CaptureArguments();
