#include "platform/process_win.h"

#include <windows.h>

#include <string>

#include "platform/unique_handle_win.h"

// The W function, so that Steam's path, its folder and the arguments reach it
// unit for unit: CreateProcessA would read them in the system's ANSI code page
// and turn whatever that page lacks into '?'.
std::int32_t StartProcess(std::wstring_view program, std::wstring_view directory, std::wstring_view commandLine) {
  const std::wstring application(program);
  const std::wstring currentDirectory(directory);
  // CreateProcessW may write into the command line, so it gets its own copy.
  std::wstring line(commandLine);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created{};
  if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup, &created)) {
    return -1;
  }
  // Neither handle is used: the new process is not waited for.
  const UniqueThread thread(created.hThread);
  const UniqueProcess process(created.hProcess);
  return static_cast<std::int32_t>(created.dwProcessId);
}
