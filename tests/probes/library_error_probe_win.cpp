// A program linked as qorvix.exe is: qorvix_lib with the program's own
// throw helpers (app/library_errors_win.cpp) and, in the mingw-w64 build,
// the same static link. A button's handler runs into a library error
// (std::string::at past the end), thrown by the program's helper, inside the
// toolkit's window procedure; the click must end in the handler's catch-all,
// and the program goes on.
//
// Exit code: 0 the error was thrown and caught there; 1 the handler never ran;
// 2 the toolkit did not start; 4 (libstdc++ only) the error came as
// std::out_of_range, so the library's own helper was linked, not the
// program's. Ended by abort: 3.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "toolkit/toolkit_win.h"

namespace {

int handled = 0;
volatile std::size_t past = 1;  // not known to the compiler: the check stays

void RunIntoALibraryError() {
  ++handled;
  const std::string empty;
  (void)empty.at(past);
}

}  // namespace

int main() {
#if defined(__GLIBCXX__)
  // Named here, so that a library helper in place of the program's shows
  // (elsewhere the library's own error is the one thrown).
  try {
    RunIntoALibraryError();
  } catch (const std::out_of_range&) {
    return 4;
  } catch (...) {
  }
  handled = 0;
#endif

  GlobalInit();
  if (!Init("Microsoft YaHei", 12)) return 2;
  Window window;
  const HWND host = window.CreateHostWindow("probe", 200, 100, false, false);
  if (!host) return 2;
  window.BindWindow(host, 0xFFFFFF, 0, 255);
  Button button;
  button.Create(host, {.x = 10, .y = 10, .width = 80, .height = 24, .text = "x", .id = 1001});
  button.OnClick(RunIntoALibraryError);
  SendMessageW(host, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(button.Handle()));
  // And once more: the window procedure is still whole after the first.
  SendMessageW(host, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(button.Handle()));
  DestroyWindow(host);
  return handled == 2 ? 0 : 1;
}
