// Process entry and start-up sequence.
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "app/argument_quoting.h"
#include "app/arguments_win.h"
#include "app/command_line.h"
#include "app/login_file_win.h"
#include "app/actions_win.h"
#include "app/main_window_win.h"
#include "app/program_state_win.h"
#include "app/shortcut_win.h"
#include "app/account_controls_win.h"
#include "platform/display_language.h"
#include "platform/display_language_win.h"
#include "platform/font_face_win.h"
#include "platform/startup_marks_win.h"
#include "platform/system_library_win.h"
#include "toolkit/toolkit_win.h"
#include "platform/wide_text_win.h"

#if defined(__MINGW32__) && defined(__GLIBCXX__)
// libstdc++'s default terminate handler prints the demangled type of an
// uncaught exception, which links its whole demangler (some 45 KB) into the
// exe. The program throws nothing, and a GUI program has nowhere to print to,
// so ending at once serves as well.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
#endif

namespace {

// Without a working toolkit or a main window there is no toolkit message box:
// the system's own says so, and the program ends as every run does, with exit
// code 0.
void ReportToolkitFailure() {
  MessageBoxW(nullptr, Utf8ToWide(CurrentWindowsTexts().windowFailure).c_str(), L"Qorvix", MB_OK | MB_ICONERROR);
}

void RunStartup() {
  // Windows' display language decides, once, before anything is shown.
  UseLanguage(UserDisplayLanguage());
  ProgramState& state = State();
  CaptureArguments(state);
  const CommandLine<std::u16string> commandLine = ReadCommandLine(state.arguments);
  state.PassThroughArguments = JoinArguments(commandLine.steamArguments);
  StartupMark("arguments");
  // A shortcut's switch: no toolkit start, no window; the boxes it may need
  // are the system's own.
  if (commandLine.switchToAccount) SwitchFromShortcut(commandLine.accountName, state.PassThroughArguments);

  // The toolkit's default font: the language's face where it is installed.
  if (!Init(WideToUtf8(InstalledFaceOrMessageFont(CurrentWindowsTexts().windowFont)), 12)) {
    ReportToolkitFailure();
    return;
  }
  StartupMark("toolkit started");

  ProgramServices services(state);
  BuildMainWindow(state, services);
  StartupMark("main window built");
  // No window (Windows refused it): nothing of the program could be shown,
  // so the system's box says so rather than ending without a word.
  if (!state.mainWindowHandle) {
    ReportToolkitFailure();
    return;
  }
  // Without Steam's folder there is nothing to switch: the user is told, and
  // the program ends.
  std::optional<LoginFileBytes> loginFile = ReadLoginUsersFile();
  if (!loginFile) {
    MsgBox(state.mainWindowHandle, CurrentTexts().steamFolderUnreadable, CurrentTexts().failedTitle,
           MessageIcon::Information);
    return;
  }
  LoadAccountTable(std::move(*loginFile), state.mainWindowHandle).swap(state.accountTable);
  StartupMark("account table loaded");
  FillAccountSelector(state.accountTable, AccountControlsOf(state));
  StartupMark("selector filled");
  state.mainWindow.Show(Animation::FadeIn);
  StartupMark("window shown");
  MessageLoop(state.mainWindowHandle);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything can load a DLL by name: from System32 only, never from the
  // program's own folder.
  (void)RestrictDllSearchToSystem32();
  StartupMark("entry");
  State();
  RegisterProgramCleanup();
  GlobalInit();
  StartupMark("global init");
  RunStartup();
  EndProgram();
}
