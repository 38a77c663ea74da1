#pragma once

// Creates the (still hidden) main window and its controls in the program state
// and connects their events.
void BuildMainWindow();
