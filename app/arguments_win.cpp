#include "app/arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/unique_handle.h"
#include "platform/wide_text.h"

// The arguments stay UTF-16 from the command line to Steam's: through an 8-bit
// code page, kana, Hangul or an emoji could turn into '?', and the ANSI code
// page of a Japanese or Korean system would read the bytes as other characters.
std::vector<std::u16string> CaptureArguments() {
  std::vector<std::u16string> arguments;
  int count = 0;
  const UniqueLocal<wchar_t**> split(CommandLineToArgvW(GetCommandLineW(), &count));
  wchar_t** const argv = split.Get();
  if (argv == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(ToUtf16(argv[i]));
  return arguments;
}
