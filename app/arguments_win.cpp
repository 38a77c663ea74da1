#include "app/arguments_win.h"

#include <windows.h>
#include <shellapi.h>

#include "app/program_state_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

// The arguments stay UTF-16 from the command line to Steam's: through an 8-bit
// code page, kana, Hangul or an emoji could turn into '?', and the ANSI code
// page of a Japanese or Korean system would read the bytes as other characters.
int CaptureArguments(ProgramState& state) {
  state.arguments.clear();
  int count = 0;
  const UniqueLocal<wchar_t**> split(CommandLineToArgvW(GetCommandLineW(), &count));
  wchar_t** const argv = split.Get();
  if (argv == nullptr) return 0;
  for (int i = 1; i < count; ++i) state.arguments.push_back(ToUtf16(argv[i]));
  return static_cast<int>(state.arguments.size());
}
