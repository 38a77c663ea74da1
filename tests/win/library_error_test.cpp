// A library error thrown inside a control's handler, in a program linked as
// qorvix.exe is (the program's own throw helpers, its static link): the
// handler's catch-all ends it, not abort (tests/probes/library_error_probe_win.cpp
// says what each exit code means).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/unique_handle_win.h"
#include "tests/support/build_paths.h"

namespace {

TEST(LibraryErrorInAHandler, EndsInTheHandlersCatchAll) {
  std::wstring command = L"\"" + test_support::FakesFolder() + L"\\library_error_probe.exe\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      << GetLastError();
  const UniqueProcess running(process.hProcess);
  const UniqueThread thread(process.hThread);
  ASSERT_EQ(WaitForSingleObject(running.Get(), 60000), WAIT_OBJECT_0);
  DWORD exitCode = 99;
  ASSERT_TRUE(GetExitCodeProcess(running.Get(), &exitCode));
  EXPECT_NE(exitCode, 4u) << "the library's own helper threw std::out_of_range";
  EXPECT_NE(exitCode, 1u) << "the handler never ran";
  EXPECT_EQ(exitCode, 0u) << "not caught by the handler's catch-all";
}

}  // namespace
