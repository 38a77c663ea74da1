#pragma once
// Start-up marks, for finding where start-up time goes: with the build option
// QORVIX_STARTUP_MARKS each mark appends its name and the performance counter
// to the file that the environment variable QORVIX_STARTUP_MARKS_FILE names
// (the timing driver reads them). Without the option a mark is nothing.
#if defined(QORVIX_STARTUP_MARKS)
void StartupMark(const char* step);
#else
inline void StartupMark(const char*) {}
#endif
