#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "app/argument_quoting.h"
#include "platform/wide_text.h"

namespace {

// Splits a command line the way the receiving program does.
std::vector<std::string> SplitAfterProgram(const std::string& commandLine) {
  int count = 0;
  wchar_t** split = CommandLineToArgvW(GbkToWide(commandLine).c_str(), &count);
  std::vector<std::string> arguments;
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(WideToGbk(split[i]));
  LocalFree(split);
  return arguments;
}

TEST(ArgumentPassThrough, SystemSplitGivesBackEveryArgument) {
  const std::string nori = "\x81\x5c";  // 乗: trail byte 0x5C
  const std::string han = "\xba\xba";   // 汉
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-login"},
      {""},
      {"a", "", "b"},
      {"a b"},
      {" "},
      {"tab\there", "new\nline"},
      {"\"", "\"\"", "say \"hi\""},
      {"a\\\"b", "a\\\\\"b", "\\\"", "\\"},
      {"C:\\my dir\\", "C:\\my dir\\\\", "C:\\plain\\"},
      {nori, nori + " " + nori, "x" + nori, nori + "\"", han + " " + nori + "\\"},
      {"-applaunch", "440", "+connect 1.2.3.4:27015", "-dev"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const std::string commandLine = "\"C:\\Steam\\steam.exe\" " + JoinArgumentList(arguments);
    EXPECT_EQ(SplitAfterProgram(commandLine), arguments) << commandLine;
  }
}

}  // namespace
