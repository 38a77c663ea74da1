#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/program_state_win.h"
#include "tests/support/message_window_win.h"

namespace {

LRESULT CALLBACK EndingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    EndProgram();
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// EndProgram from inside a window procedure, as a click handler calls it: the
// process ends with code 0 and nothing of the handler, the caller or the
// message loop runs afterwards (they would end it with another code).
void EndFromInsideAHandler() {
  HWND window = test_support::MakeMessageWindow(L"QorvixEndProgramTest", EndingWindowProc);
  PostMessageW(window, WM_APP, 0, 0);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  std::_Exit(3);
}

TEST(EndProgramDeathTest, EndsWithCodeZeroAndNeverReturns) {
  EXPECT_EXIT(EndFromInsideAHandler(), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        EndProgram();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The cleanup empties every field once; a second call (from exit(), say) does
// nothing more.
void ReleaseTwice() {
  ProgramState& state = State();
  state.arguments = {u"-a", u"b"};
  state.PassThroughArguments = u" -a b";
  AccountRecord record;
  record.AccountName = "name";
  record.Timestamp = "1700000000";
  state.accountTable.push_back(record);
  ReleaseProgramState();
  if (!state.arguments.empty() || !state.PassThroughArguments.empty() || !state.accountTable.empty()) std::_Exit(2);
  state.arguments = {u"after"};
  ReleaseProgramState();
  std::_Exit(state.arguments.size() == 1 ? 0 : 4);
}

TEST(EndProgramDeathTest, CleanupRunsOnce) { EXPECT_EXIT(ReleaseTwice(), ::testing::ExitedWithCode(0), ""); }

}  // namespace
