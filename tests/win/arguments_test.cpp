#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "app/argument_quoting.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

namespace {

// The UTF-16 form Steam is started with, split back by the real
// CommandLineToArgvW: every argument comes back unit for unit, in any script.
TEST(ArgumentPassThrough, SystemSplitGivesBackEveryArgument) {
  const std::vector<std::vector<std::wstring>> cases = {
      {},
      {L"-login"},
      {L""},
      {L"a", L"", L"b"},
      {L"a b"},
      {L" "},
      {L"tab\there", L"new\nline"},
      {L"\"", L"\"\"", L"say \"hi\""},
      {L"a\\\"b", L"a\\\\\"b", L"\\\"", L"\\"},
      {L"C:\\my dir\\", L"C:\\my dir\\\\", L"C:\\plain\\"},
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
    const std::wstring commandLine = L"\"C:\\Steam\\steam.exe\" " + ToWide(JoinArguments(utf16));
    int count = 0;
    const UniqueLocal<wchar_t**> split(CommandLineToArgvW(commandLine.c_str(), &count));
    ASSERT_NE(split.Get(), nullptr);
    const std::vector<std::wstring> back(split.Get() + 1, split.Get() + count);
    EXPECT_TRUE(back == arguments) << WideToUtf8(commandLine);
  }
}

}  // namespace
