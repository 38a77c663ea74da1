#pragma once
// The Windows program's main window.
#include "app/actions_win.h"
#include "app/program_state_win.h"

// Creates the (still hidden) main window and its controls in `state` and
// connects their events: the start and new buttons switch through `services`,
// which must outlive the window.
void BuildMainWindow(ProgramState& state, ProgramServices& services);
