#pragma once
// Starting a program from the Windows tests, the end-to-end driver and the
// stand-ins: its path quoted as the first argument, as a shell would. Header-only.
#include <windows.h>

#include <string>

#include "platform/unique_handle_win.h"

namespace test_support {

struct StartedProcess {
  UniqueProcess process;  // empty when the program could not be started
  DWORD id = 0;
};

// `environment` is a UTF-16 block (CREATE_UNICODE_ENVIRONMENT is added) or
// null for ours; an empty `directory` is ours. With a `job` the program is in
// it before its first instruction runs, so whatever it starts is in it too.
inline StartedProcess StartProcess(const std::wstring& program, const std::wstring& arguments = L"",
                                   wchar_t* environment = nullptr, const std::wstring& directory = L"",
                                   HANDLE job = nullptr) {
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created{};
  const DWORD flags = (environment ? CREATE_UNICODE_ENVIRONMENT : 0) | (job ? CREATE_SUSPENDED : 0);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, environment,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &created)) {
    return {};
  }
  const UniqueThread thread(created.hThread);
  if (job) {
    AssignProcessToJobObject(job, created.hProcess);
    ResumeThread(created.hThread);
  }
  return {UniqueProcess(created.hProcess), created.dwProcessId};
}

// A job for the processes a test starts: ending it ends them and all that they
// started, also a copy that a process ended in the middle of starting it left
// behind (a copy left running would be what the next test finds, and would
// hold the test runner's output pipe open). The job counts a process from its
// creation, before it could be listed or opened, so it is ended again until
// none is left. Should the test itself die first, closing the job ends them.
class ProcessJob {
 public:
  ProcessJob() {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  ~ProcessJob() { EndAll(); }
  ProcessJob(const ProcessJob&) = delete;
  ProcessJob& operator=(const ProcessJob&) = delete;

  HANDLE Get() const { return job_.Get(); }

  void EndAll() const {
    const ULONGLONG until = GetTickCount64() + 5000;
    for (;;) {
      TerminateJobObject(job_.Get(), 0);
      JOBOBJECT_BASIC_ACCOUNTING_INFORMATION counts{};
      if (!QueryInformationJobObject(job_.Get(), JobObjectBasicAccountingInformation, &counts, sizeof counts,
                                     nullptr) ||
          counts.ActiveProcesses == 0 || GetTickCount64() > until) {
        return;
      }
      Sleep(10);
    }
  }

 private:
  UniqueHandle<KernelHandleTraits> job_{CreateJobObjectW(nullptr, nullptr)};
};

}  // namespace test_support
