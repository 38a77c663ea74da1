// The Steam that cannot be got rid of: starts the given program and starts it
// again at once whenever it ends, for the given number of seconds.
//   steam_watcher.exe <path of steam.exe> <seconds> [<ready file>]
// When a ready file is named it is created once the first copy runs.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/unique_handle.h"
#include "tests/support/processes_win.h"

namespace {

UniqueProcess Start(const std::wstring& program) { return test_support::StartProcess(program).process; }

std::wstring Wide(const char* text) {
  wchar_t buffer[MAX_PATH * 2] = {};
  MultiByteToWideChar(CP_ACP, 0, text, -1, buffer, MAX_PATH * 2 - 1);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::wstring program = Wide(argv[1]);
  const ULONGLONG until = GetTickCount64() + 1000ull * static_cast<ULONGLONG>(std::atoi(argv[2]));

  UniqueProcess running = Start(program);
  if (!running) return 1;
  if (argc > 3) {
    const UniqueFile ready(CreateFileW(Wide(argv[3]).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  while (GetTickCount64() < until) {
    const DWORD left = static_cast<DWORD>(until - GetTickCount64());
    if (WaitForSingleObject(running.Get(), left) != WAIT_OBJECT_0) break;
    running = Start(program);
    if (!running) return 1;
  }
  // Time is up: leave nothing behind.
  TerminateProcess(running.Get(), 0);
  return 0;
}
