#include "app/arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "app/argument_quoting.h"
#include "app/program_state.h"
#include "platform/unique_handle.h"
#include "platform/wide_text.h"

namespace {

// One argument in code page 936. WC_COMPOSITECHECK joins a base character and
// a combining mark into one precomposed character where one exists; Windows'
// best-fit mappings apply and what GBK still cannot hold becomes '?'.
std::string ArgumentToGbk(const wchar_t* argument) {
  const int units = lstrlenW(argument);
  if (units == 0) return {};
  const int length = WideCharToMultiByte(936, WC_COMPOSITECHECK, argument, units, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string gbk(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(936, WC_COMPOSITECHECK, argument, units, gbk.data(), length, nullptr, nullptr);
  return gbk;
}

}  // namespace

int CaptureArguments() {
  ProgramState& state = State();
  state.arguments.clear();
  state.argumentsUtf16.clear();
  int count = 0;
  const UniqueLocal<wchar_t**> split(CommandLineToArgvW(GetCommandLineW(), &count));
  wchar_t** const argv = split.Get();
  if (argv == nullptr) return 0;
  for (int i = 1; i < count; ++i) {
    state.arguments.push_back(ArgumentToGbk(argv[i]));
    // What Steam gets: the GBK form would turn kana missing from GBK, Hangul or
    // an emoji into '?', and the ANSI code page of a Japanese or Korean system
    // would read its bytes as other characters.
    state.argumentsUtf16.push_back(ToUtf16(argv[i]));
  }
  return static_cast<int>(state.arguments.size());
}

void JoinArguments() {
  ProgramState& state = State();
  state.PassThroughArguments = JoinArgumentList(state.arguments);
  state.PassThroughArgumentsUtf16 = JoinArgumentListUtf16(state.argumentsUtf16);
}
