// A stand-in for Steam's main program. On start it appends one UTF-8 line to
// the file named by QORVIX_STANDIN_LOG:
//   <command line> TAB <current directory> TAB <AutoLoginUser as it reads it> LF
// With QORVIX_STANDIN_SHOW=1 it then shows which account it was started for
// (the demo); otherwise it waits to be killed, and gives up after two minutes
// so that nothing is left running. With QORVIX_STANDIN_PROTECT=1 it first
// denies everyone the right to end it, as an elevated Steam is to a program
// that is not (its starter keeps the handle it was given and can still end it).
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "platform/unique_handle_win.h"
#include "tests/support/text_conversion.h"

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t buffer[32768];
  const DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
  return length > 0 && length < 32768 ? std::wstring(buffer, length) : std::wstring();
}

std::wstring AutoLoginUser() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  wchar_t value[1024] = {};
  DWORD size = sizeof(value) - sizeof(wchar_t);
  DWORD type = 0;
  std::wstring result;
  if (RegQueryValueExW(key, L"AutoLoginUser", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ) {
    result = value;
  }
  RegCloseKey(key);
  return result;
}

constexpr auto& Utf8 = test_support::WideToUtf8;

// The process's DACL: PROCESS_TERMINATE denied to everyone, all else allowed.
bool DenyEndingThisProcess() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;0x0001;;;WD)(A;;0x1fffff;;;WD)", SDDL_REVISION_1,
                                                            &descriptor, nullptr))
    return false;
  PACL dacl = nullptr;
  BOOL present = FALSE, defaulted = FALSE;
  bool denied = GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) && present &&
                SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                dacl, nullptr) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return denied;
}

void AppendLine(const std::wstring& logPath, const std::string& line) {
  // Shared so that several stand-ins can write to the same file; a busy file is
  // tried again for a little while.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const UniqueFile file(CreateFileW(logPath.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
      DWORD written = 0;
      WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
      return;
    }
    Sleep(20);
  }
}

}  // namespace

int main() {
  // Before the log line, which tells the test that the stand-in is ready.
  if (Environment(L"QORVIX_STANDIN_PROTECT") == L"1" && !DenyEndingThisProcess()) return 3;
  wchar_t directory[MAX_PATH * 2] = {};
  GetCurrentDirectoryW(MAX_PATH * 2, directory);
  const std::wstring user = AutoLoginUser();

  const std::wstring logPath = Environment(L"QORVIX_STANDIN_LOG");
  if (!logPath.empty()) {
    AppendLine(logPath, Utf8(GetCommandLineW()) + "\t" + Utf8(directory) + "\t" + Utf8(user) + "\n");
  }

  if (Environment(L"QORVIX_STANDIN_SHOW") == L"1") {
    const std::wstring text = L"Steam stand-in: started for " + user;
    MessageBoxW(nullptr, text.c_str(), L"Steam", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  for (int waited = 0; waited < 120000; waited += 100) Sleep(100);
  return 0;
}
