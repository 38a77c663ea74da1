#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// For start-up timing only (preset linux-marks, QORVIX_STARTUP_MARKS; never in
// a release): ends the program with exit code 0 once `window` has painted its
// first frame, so that a whole-process timing measures start-up to first frame.
class QWidget;

void QuitAfterFirstFrame(QWidget& window);
#endif  // defined(__linux__)
