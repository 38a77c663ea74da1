// The Steam that cannot be got rid of: keeps the given program running for the
// given number of seconds, with a second copy started suspended beside it, so
// that the moment the running copy is ended the spare goes on at once (and a
// new spare is made), with no start-up time in which no copy exists, however
// loaded the machine. Whichever copy is ended, one is left.
//   steam_watcher.exe <path of steam.exe> <seconds> [<ready file>]
// When a ready file is named it is created once the first copy runs. The
// copies live in a job that ends them when the watcher ends.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/unique_handle_win.h"

namespace {

struct Copy {
  UniqueProcess process;
  UniqueThread thread;  // to resume a suspended copy
};

Copy Start(const std::wstring& program, HANDLE job, bool suspended) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &created))
    return {};
  Copy copy{UniqueProcess(created.hProcess), UniqueThread(created.hThread)};
  AssignProcessToJobObject(job, created.hProcess);
  if (!suspended) ResumeThread(created.hThread);
  return copy;
}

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

  const UniqueHandle<KernelHandleTraits> job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

  Copy running = Start(program, job.Get(), false);
  Copy spare = Start(program, job.Get(), true);
  if (!running.process || !spare.process) return 1;
  if (argc > 3) {
    const UniqueFile ready(CreateFileW(Wide(argv[3]).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  while (GetTickCount64() < until) {
    const DWORD left = static_cast<DWORD>(until - GetTickCount64());
    const HANDLE both[] = {running.process.Get(), spare.process.Get()};
    const DWORD ended = WaitForMultipleObjects(2, both, FALSE, left);
    if (ended == WAIT_OBJECT_0) {  // the running copy: the spare goes on
      ResumeThread(spare.thread.Get());
      running = std::move(spare);
      spare = Start(program, job.Get(), true);
    } else if (ended == WAIT_OBJECT_0 + 1) {
      spare = Start(program, job.Get(), true);
    } else {
      break;
    }
    if (!spare.process) return 1;
  }
  // Time is up: leave nothing behind.
  TerminateProcess(running.process.Get(), 0);
  TerminateProcess(spare.process.Get(), 0);
  return 0;
}
