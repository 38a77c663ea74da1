#include "switching/process_guard.h"

#include <windows.h>
#include <tlhelp32.h>

#include "catalogue/gbk_text.h"
#include "platform/unique_handle.h"
#include "platform/wide_text.h"

namespace {

// Full access as the older SDK headers define PROCESS_ALL_ACCESS; the newer
// 0x1FFFFF asks for bits that older systems refuse.
constexpr DWORD kProcessAllAccessOld = 0x1F0FFF;

}  // namespace

// The names are read with the W functions and converted to GBK with code page
// 936: the A functions would give them in the system's ANSI code page, which
// differs from the program's GBK texts on a non-Chinese system and turns
// characters it lacks into '?'.
std::int32_t FindProcessId(std::string_view name) {
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0));
  if (!snapshot) return -1;

  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (EqualsIgnoringAsciiCase(WideToGbk(entry.szExeFile), name)) {
      return static_cast<std::int32_t>(entry.th32ProcessID);
    }
    entry.dwSize = sizeof(entry);
  }
  return -1;
}

void KillProcessByName(std::string_view name) {
  const std::int32_t pid = FindProcessId(name);
  // With -1 the open fails and nothing is ended.
  const UniqueProcess process(OpenProcess(kProcessAllAccessOld, FALSE, static_cast<DWORD>(pid)));
  if (process) TerminateProcess(process.Get(), 0);
}
