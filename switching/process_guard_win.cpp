#include "switching/process_guard.h"

#include <windows.h>
#include <tlhelp32.h>
#include <wtsapi32.h>

#include <string>

#include "platform/system_library.h"
#include "platform/unique_handle.h"
#include "platform/wide_text.h"

namespace {

// No more than ending the process and reading its image name need: all
// access would ask for rights that a process of another integrity level or a
// protected one refuses.
constexpr DWORD kEndAccess = PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION;

// The list of processes with their sessions from the terminal services API:
// it opens none of them, so it reads another user's processes too, which
// ProcessIdToSessionId cannot without access to them. wtsapi32 is loaded from
// System32, and only when a process of the sought name is running.
bool SystemSessions(std::vector<ProcessSession>* sessions) {
  using Enumerate = decltype(&WTSEnumerateProcessesW);
  using Free = decltype(&WTSFreeMemory);
  static const HMODULE wtsapi = LoadSystemLibrary(L"wtsapi32.dll");
  const auto enumerate = SystemFunction<Enumerate>(wtsapi, "WTSEnumerateProcessesW");
  const auto freeMemory = SystemFunction<Free>(wtsapi, "WTSFreeMemory");
  if (!enumerate || !freeMemory) return false;
  WTS_PROCESS_INFOW* list = nullptr;
  DWORD count = 0;
  if (!enumerate(WTS_CURRENT_SERVER_HANDLE, 0, 1, &list, &count) || !list) return false;
  bool read = true;
  try {
    sessions->reserve(count);
    for (DWORD i = 0; i < count; ++i) sessions->push_back({list[i].ProcessId, list[i].SessionId});
  } catch (...) {
    read = false;
  }
  freeMemory(list);
  return read;
}

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Whole names, UTF-16 code unit by code unit, only A-Z folded: no code page
// conversion, so no best-fit mapping can turn a look-alike into the name.
bool SameProcessName(std::wstring_view exeFile, std::wstring_view sought) {
  if (exeFile.size() != sought.size()) return false;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    if (FoldAscii(exeFile[i]) != FoldAscii(sought[i])) return false;
  }
  return true;
}

const ProcessSession* SessionOf(const std::vector<ProcessSession>& sessions, std::uint32_t processId) {
  for (const ProcessSession& entry : sessions) {
    if (entry.processId == processId) return &entry;
  }
  return nullptr;
}

}  // namespace

// The names are read with the W functions and compared as UTF-16; the sought
// name is UTF-8 and converted exactly.
std::int32_t FindProcessId(std::string_view name, SessionListReader readSessions) {
  if (!readSessions) readSessions = &SystemSessions;
  // Processes only: a snapshot of modules or heaps as well can fail with
  // ERROR_BAD_LENGTH and would have to be retried.
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return kProcessUnknown;

  const std::wstring sought = Utf8ToWide(name);
  if (sought.empty()) return kNoProcess;  // an empty name is no executable's
  std::vector<std::uint32_t> matches;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (SameProcessName(entry.szExeFile, sought)) matches.push_back(entry.th32ProcessID);
    entry.dwSize = sizeof(entry);
  }
  if (matches.empty()) return kNoProcess;

  std::vector<ProcessSession> sessions;
  if (!readSessions(&sessions)) return kProcessUnknown;
  const ProcessSession* own = SessionOf(sessions, GetCurrentProcessId());
  if (!own) return kProcessUnknown;
  for (const std::uint32_t processId : matches) {
    const ProcessSession* session = SessionOf(sessions, processId);
    if (session && session->sessionId == own->sessionId) return static_cast<std::int32_t>(processId);
  }
  return kNoProcess;
}

bool EndProcessNamed(std::uint32_t processId, std::string_view name) {
  const UniqueProcess process(OpenProcess(kEndAccess, FALSE, processId));
  if (!process) return false;
  // The id was read from a snapshot a moment ago; Windows may have given it
  // to another process since.
  wchar_t image[MAX_PATH * 2] = {};
  DWORD length = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(process.Get(), 0, image, &length)) return false;
  const std::wstring_view path(image, length);
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring_view fileName = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  if (!SameProcessName(fileName, Utf8ToWide(name))) return false;
  return TerminateProcess(process.Get(), 0) != FALSE;
}

void KillProcessByName(std::string_view name, SessionListReader readSessions) {
  const std::int32_t pid = FindProcessId(name, readSessions);
  if (pid >= 0) (void)EndProcessNamed(static_cast<std::uint32_t>(pid), name);
}
