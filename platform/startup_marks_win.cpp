#include "platform/startup_marks_win.h"

#if defined(QORVIX_STARTUP_MARKS)
#include <windows.h>

#include <cstdio>

void StartupMark(const char* step) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);  // before the file is opened: its cost is not the step's
  static const HANDLE file = [] {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"QORVIX_STARTUP_MARKS_FILE", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return INVALID_HANDLE_VALUE;
    return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }();
  if (file == INVALID_HANDLE_VALUE) return;
  char line[128];
  const int length = std::snprintf(line, sizeof line, "%s %lld\n", step, static_cast<long long>(now.QuadPart));
  if (length <= 0 || length >= static_cast<int>(sizeof line)) return;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
}
#endif
