// A stand-in system DLL (built as oleacc.dll; the planting test copies it as
// ole32.dll and wtsapi32.dll too), planted beside a program to see whether the program
// loads it: when loaded, it leaves "<its own path>.loaded" beside itself. It
// exports nothing, so a program that took it would find none of oleacc's
// functions.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    wchar_t marker[MAX_PATH + 16] = {};
    const DWORD length = GetModuleFileNameW(instance, marker, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
      lstrcatW(marker, L".loaded");
      const HANDLE file =
          CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
  }
  return TRUE;
}
