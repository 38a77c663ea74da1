#include "platform/process_guard_win.h"

#include <windows.h>
#include <tlhelp32.h>
#include <wtsapi32.h>

#include <string>

#include "platform/ascii_case.h"
#include "platform/system_library_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

namespace {

// No more than ending the process, waiting for it and reading its image name
// need: all access would ask for rights that a process of another integrity
// level or a protected one refuses.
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

// ProcessIdToSessionId answers for the processes the user may query: the
// user's own, elevated ones included, but not another user's, which then
// stay unknown (and count as running).
bool SessionOfProcess(std::uint32_t processId, std::uint32_t* sessionId) {
  DWORD session = 0;
  if (!ProcessIdToSessionId(processId, &session)) return false;
  *sessionId = session;
  return true;
}

// Whole names, UTF-16 code unit by code unit, only A-Z folded: no code page
// conversion, so no best-fit mapping can turn a look-alike into the name.
bool SameProcessName(std::wstring_view exeFile, std::wstring_view sought) {
  return EqualsIgnoringAsciiCase(exeFile, sought);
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
std::int32_t FindProcessId(std::string_view name, SessionReaders readers) {
  if (!readers.list) readers.list = &SystemSessions;
  if (!readers.one) readers.one = &SessionOfProcess;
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
  const bool listRead = readers.list(&sessions);
  std::uint32_t own = 0;
  if (const ProcessSession* listed = listRead ? SessionOf(sessions, GetCurrentProcessId()) : nullptr) {
    own = listed->sessionId;
  } else if (!readers.one(GetCurrentProcessId(), &own)) {
    return kProcessUnknown;
  }
  bool unknown = false;
  for (const std::uint32_t processId : matches) {
    std::uint32_t session = 0;
    if (listRead) {
      const ProcessSession* listed = SessionOf(sessions, processId);
      if (!listed) continue;  // ended since the snapshot
      session = listed->sessionId;
    } else if (!readers.one(processId, &session)) {
      unknown = true;
      continue;
    }
    if (session == own) return static_cast<std::int32_t>(processId);
  }
  return unknown ? kProcessUnknown : kNoProcess;
}

// Image paths may be as long as the system's long paths (32,767 units): the
// buffer starts at what fits most and grows until the path fits.
std::wstring ProcessImagePath(HANDLE process, ImageNameQuery query) {
  constexpr DWORD kFirstBuffer = MAX_PATH * 2;
  constexpr DWORD kLongestBuffer = 32768;
  if (!query) query = &QueryFullProcessImageNameW;
  std::wstring image;
  for (DWORD capacity = kFirstBuffer;; capacity = capacity * 2 < kLongestBuffer ? capacity * 2 : kLongestBuffer) {
    image.resize(capacity);
    DWORD length = capacity;
    if (query(process, 0, image.data(), &length)) {
      image.resize(length);
      return image;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || capacity == kLongestBuffer) return {};
  }
}

UniqueProcess EndProcessNamed(std::uint32_t processId, std::string_view name) {
  UniqueProcess process(OpenProcess(kEndAccess, FALSE, processId));
  if (!process) return {};
  // The id was read from a snapshot a moment ago; Windows may have given it
  // to another process since.
  const std::wstring image = ProcessImagePath(process.Get());
  if (image.empty()) return {};
  const std::wstring_view path(image);
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring_view fileName = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  if (!SameProcessName(fileName, Utf8ToWide(name))) return {};
  if (!TerminateProcess(process.Get(), 0)) return {};
  return process;
}

UniqueProcess KillProcessByName(std::string_view name, SessionReaders readers) {
  const std::int32_t pid = FindProcessId(name, readers);
  if (pid < 0) return {};
  return EndProcessNamed(static_cast<std::uint32_t>(pid), name);
}
