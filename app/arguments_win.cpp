#include "app/arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "app/argument_quoting.h"
#include "app/program_state.h"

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
  std::vector<std::string>& arguments = State().arguments;
  arguments.clear();
  int count = 0;
  wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (split == nullptr) return 0;
  for (int i = 1; i < count; ++i) arguments.push_back(ArgumentToGbk(split[i]));
  LocalFree(split);
  return static_cast<int>(arguments.size());
}

void JoinArguments() { State().PassThroughArguments = JoinArgumentList(State().arguments); }
