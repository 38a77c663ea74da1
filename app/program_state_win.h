#pragma once
// The one set of data that lives for the whole run, and the one way out.
#include <windows.h>

#include <string>
#include <vector>

#include "catalogue/account_table.h"
#include "app/account_controls_win.h"
#include "toolkit/toolkit_win.h"

struct ProgramState {
  // The arguments after the program's own path, exactly as CommandLineToArgvW
  // gave them, and joined, each preceded by one blank: Steam is started with
  // these, so that no argument passes through an 8-bit code page on its way
  // from Windows back to Windows. The joined ones leave out a first
  // `--account NAME` (app/command_line.h), which is the program's own.
  std::vector<std::u16string> arguments;
  std::u16string PassThroughArguments;
  HWND mainWindowHandle = nullptr;
  Window mainWindow;
  ComboBox accountSelector;
  Label nicknameLabel;
  Label lastLoginLabel;
  Button startButton;
  Button newButton;
  Button aboutButton;
  AccountTable accountTable;
};

// The program's one instance; exists before start-up runs.
ProgramState& State();

// The main window's selector and detail labels, as the account controls drive them.
inline AccountControls AccountControlsOf(ProgramState& state) {
  return {state.accountSelector, state.nicknameLabel, state.lastLoginLabel};
}

// Runs the end-of-program cleanup (once, however often it is reached) and ends
// the process with `exitCode`: 0 for every run of the window; a switch asked
// for on the command line says 1 when it did not happen. Never returns.
[[noreturn]] void EndProgram(int exitCode = 0);

// The end-of-program cleanup: releases every field of the program state in a
// fixed order. Runs once; later calls do nothing.
void ReleaseProgramState();

// Makes any other way out of the process (exit() from the C runtime) run the
// cleanup too.
void RegisterProgramCleanup();
