#include "platform/process.h"

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"

// The A function reads the texts in the system's ANSI code page, the code page
// ReadRegistryText returns Steam's paths in; on a Chinese system that is GBK,
// the code page of the program's other texts.
std::int32_t StartProcess(std::string_view program, std::string_view directory, std::string_view commandLine) {
  const std::string application(program);
  const std::string currentDirectory(directory);
  // CreateProcessA may write into the command line, so it gets its own copy.
  std::string line(commandLine);

  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created{};
  if (!CreateProcessA(application.empty() ? nullptr : application.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup, &created)) {
    return -1;
  }
  // Neither handle is used: the new process is not waited for.
  const UniqueThread thread(created.hThread);
  const UniqueProcess process(created.hProcess);
  return static_cast<std::int32_t>(created.dwProcessId);
}
