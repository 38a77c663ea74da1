#include <windows.h>
#include <shellapi.h>

#include <string>

#include "switching/about_link.h"
#include "switching/actions.h"

namespace {

constexpr char kMakerPage[] = QORVIX_MAKER_PAGE;

void ShellOpen(const char* operation, const char* file, const char* parameters, const char* directory,
               int showCommand) {
  // Nothing is reported when nothing opens.
  ShellExecuteA(nullptr, operation, file, parameters, directory, showCommand);
}

// explorer.exe by its full path: a bare name would be searched for in the
// program's own folder first, where anyone could have put one.
std::string WindowsExplorerPath() {
  char folder[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
  std::string path(folder, length < MAX_PATH ? length : 0);
  path += "\\explorer.exe";
  return path;
}

}  // namespace

void OpenMakerPageWith(ShellOpenFunction open) {
  const std::string explorer = WindowsExplorerPath();
  // The directory is an empty text, not a null pointer.
  open("open", explorer.c_str(), kMakerPage, "", SW_SHOWNORMAL);
}

void OpenMakerPage() { OpenMakerPageWith(&ShellOpen); }
