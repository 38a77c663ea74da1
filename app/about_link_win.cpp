#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "platform/system_library_win.h"
#include "app/about_link_win.h"

namespace {

constexpr wchar_t kMakerPage[] = L"" QORVIX_MAKER_PAGE;

// ShellExecute may hand the work to a shell extension, which needs COM: the
// thread is initialised apartment-threaded for the call, as Microsoft asks.
// ole32 comes from System32, when the link is used.
void ShellOpen(const wchar_t* operation, const wchar_t* file, const wchar_t* parameters, const wchar_t* directory,
               int showCommand) {
  static const HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
  const auto initialise = SystemFunction<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
  const auto uninitialise = SystemFunction<decltype(&CoUninitialize)>(ole32, "CoUninitialize");
  const HRESULT com =
      initialise ? initialise(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE) : E_NOTIMPL;
  // Nothing is reported when nothing opens.
  ShellExecuteW(nullptr, operation, file, parameters, directory, showCommand);
  if (SUCCEEDED(com) && uninitialise) uninitialise();  // S_FALSE too: every success is paired
}

// explorer.exe by its full path in the system's Windows folder: a bare name
// would be searched for in the program's own folder first, where anyone could
// have put one. GetWindowsDirectory would not do: under Remote Desktop it
// gives the user's private Windows folder, which holds no explorer.exe.
std::wstring WindowsExplorerPath() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
  std::wstring path(folder, length < MAX_PATH ? length : 0);
  path += L"\\explorer.exe";
  return path;
}

}  // namespace

void OpenMakerPageWith(ShellOpenFunction open) {
  const std::wstring explorer = WindowsExplorerPath();
  // The directory is an empty text, not a null pointer.
  open(L"open", explorer.c_str(), kMakerPage, L"", SW_SHOWNORMAL);
}

void OpenMakerPage() { OpenMakerPageWith(&ShellOpen); }
