#include "switching/process_guard.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "platform/unique_handle.h"
#include "platform/wide_text.h"

namespace {

// Full access as the older SDK headers define PROCESS_ALL_ACCESS; the newer
// 0x1FFFFF asks for bits that older systems refuse.
constexpr DWORD kProcessAllAccessOld = 0x1F0FFF;

bool SystemSessionOf(std::uint32_t processId, std::uint32_t* sessionId) {
  DWORD session = 0;
  if (!ProcessIdToSessionId(processId, &session)) return false;
  *sessionId = session;
  return true;
}

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Whole names, UTF-16 code unit by code unit, only A-Z folded: no code page
// conversion, so no best-fit mapping can turn a look-alike into the name.
bool SameProcessName(const wchar_t* exeFile, std::wstring_view sought) {
  std::size_t i = 0;
  for (; exeFile[i] != L'\0'; ++i) {
    if (i == sought.size() || FoldAscii(exeFile[i]) != FoldAscii(sought[i])) return false;
  }
  return i == sought.size();
}

}  // namespace

// The names are read with the W functions and compared as UTF-16; the sought
// name is UTF-8 and converted exactly.
std::int32_t FindProcessId(std::string_view name, SessionLookup sessionOf) {
  if (!sessionOf) sessionOf = &SystemSessionOf;
  std::uint32_t ownSession = 0;
  if (!sessionOf(GetCurrentProcessId(), &ownSession)) return kProcessUnknown;

  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0));
  if (!snapshot) return kProcessUnknown;

  const std::wstring sought = Utf8ToWide(name);
  if (sought.empty()) return kNoProcess;  // an empty name is no executable's
  bool unknownSession = false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (SameProcessName(entry.szExeFile, sought)) {
      std::uint32_t session = 0;
      if (!sessionOf(entry.th32ProcessID, &session)) {
        // Windows wants PROCESS_QUERY_INFORMATION for the session; a process
        // that refuses it may still be the user's own: keep looking, but do
        // not answer "none" on its account.
        unknownSession = true;
      } else if (session == ownSession) {
        return static_cast<std::int32_t>(entry.th32ProcessID);
      }
    }
    entry.dwSize = sizeof(entry);
  }
  return unknownSession ? kProcessUnknown : kNoProcess;
}

void KillProcessByName(std::string_view name, SessionLookup sessionOf) {
  const std::int32_t pid = FindProcessId(name, sessionOf);
  if (pid < 0) return;
  const UniqueProcess process(OpenProcess(kProcessAllAccessOld, FALSE, static_cast<DWORD>(pid)));
  if (process) TerminateProcess(process.Get(), 0);
}
