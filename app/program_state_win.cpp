#include "app/program_state_win.h"

#include <cstdlib>

namespace {

ProgramState* g_state = nullptr;
bool g_released = false;

template <typename T>
void Release(T& value) {
  T().swap(value);
}

}  // namespace

ProgramState& State() {
  // Created on first use, which the process entry makes the first thing it does.
  // Never deleted: after the cleanup it stays as an empty shell until the
  // process is gone, so nothing can reach freed memory.
  if (g_state == nullptr) g_state = new ProgramState();
  return *g_state;
}

void ReleaseProgramState() {
  if (g_released || g_state == nullptr) return;
  g_released = true;
  ProgramState& state = *g_state;
  Release(state.arguments);
  Release(state.PassThroughArguments);
  // The toolkit objects release their own resources; the native main window is
  // left to the end of the process.
  state.mainWindow.Destroy();
  state.accountSelector.Destroy();
  state.nicknameLabel.Destroy();
  state.lastLoginLabel.Destroy();
  state.startButton.Destroy();
  state.newButton.Destroy();
  state.aboutButton.Destroy();
  Release(state.accountTable);
}

void EndProgram(int exitCode) {
  ReleaseProgramState();
  // ExitProcess, not exit(): nothing of the caller, the event handler or the
  // message loop runs after this, and no static destructor runs either.
  ExitProcess(static_cast<UINT>(exitCode));
}

void RegisterProgramCleanup() { std::atexit(ReleaseProgramState); }
