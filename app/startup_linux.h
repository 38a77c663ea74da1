#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// The Linux program's start-up after Qt is up: finds Steam, reads its
// accounts, shows the window and runs the event loop until the window closes
// or a switch has started Steam.
#include <string>
#include <vector>

// `arguments` are the program's own, after its path, exactly as given: the
// pass-through arguments for Steam.
void RunLinuxProgram(const std::vector<std::string>& arguments);
#endif  // defined(__linux__)
