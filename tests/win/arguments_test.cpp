#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "app/argument_quoting.h"
#include "platform/unique_handle.h"
#include "platform/wide_text.h"

namespace {

// Splits a command line the way the receiving program does.
std::vector<std::string> SplitAfterProgram(const std::string& commandLine) {
  int count = 0;
  const UniqueLocal<wchar_t**> split(CommandLineToArgvW(GbkToWide(commandLine).c_str(), &count));
  std::vector<std::string> arguments;
  if (!split) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(WideToGbk(split.Get()[i]));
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

// The UTF-16 form Steam is started with, split back by the real
// CommandLineToArgvW: every argument comes back unit for unit, characters that
// GBK lacks included.
TEST(ArgumentPassThrough, SystemSplitGivesBackEveryUtf16Argument) {
  const std::vector<std::vector<std::wstring>> cases = {
      {},
      {L"-login", L"张三"},
      {L"ゲーム", L"한국어", L"\U0001F600"},
      {L"", L"한 국", L"ゲ ー\tム", L"\U0001F600 \U0001F600"},
      {L"say \"한국어\"", L"\"", L"ゲーム\\", L"C:\\게임 폴더\\", L"a\\\"b"},
      {L"x \uFF3C", L"乗 乗\\", std::wstring(1, L'\xD83D') + L" lone"},
      {L"-applaunch", L"440", L"+connect 1.2.3.4:27015", L"-language", L"koreana"},
  };
  for (const std::vector<std::wstring>& arguments : cases) {
    std::vector<std::u16string> utf16;
    for (const std::wstring& argument : arguments) utf16.push_back(ToUtf16(argument));
    const std::wstring commandLine = L"\"C:\\Steam\\steam.exe\" " + ToWide(JoinArgumentListUtf16(utf16));
    int count = 0;
    const UniqueLocal<wchar_t**> split(CommandLineToArgvW(commandLine.c_str(), &count));
    ASSERT_NE(split.Get(), nullptr);
    const std::vector<std::wstring> back(split.Get() + 1, split.Get() + count);
    EXPECT_TRUE(back == arguments) << WideToGbk(commandLine);
  }
}

}  // namespace
