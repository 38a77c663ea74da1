// The program's UTF-8 <-> UTF-16 conversion at the Windows boundary.
#include "platform/wide_text_win.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/utf8_text.h"

namespace {

using namespace std::string_literals;

TEST(WideText, ConvertsEveryScriptBothWaysExactly) {
  struct Case {
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"", L""},
      {"player_one?", L"player_one?"},
      {"张三 김민준 Ünïcödé ß", L"张三 김민준 Ünïcödé ß"},
      {"𠮷野家Ace😀Pro?", L"\U00020BB7野家Ace\U0001F600Pro?"},
      {"a\0b"s, L"a\0b"s},  // a zero is one more character, not the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << c.utf8;
  }
  // A lone surrogate has no UTF-8 form: it becomes U+FFFD.
  EXPECT_EQ(WideToUtf8(L"a\xD83D"), "a\xEF\xBF\xBD");
}

// What the login text's rewrite makes of bytes that are no UTF-8 is well-formed
// UTF-8, which crosses into UTF-16 and back unchanged: the account name read
// back from the selector is the one in the table. How many U+FFFD the raw bytes
// give is not compared: Windows follows Unicode's recommended practice, and Wine
// takes an overlong form or an encoded surrogate as fewer ill-formed parts.
TEST(WideText, TextsMadeWellFormedCrossUnchanged) {
  const std::string samples[] = {
      "a\x80"
      "b",
      "a\xFF"
      "b",
      "\xE4\xB8"
      "A",
      "a\xF0\x9F\x98",
      "\xC0\xAF",
      "\xE0\x80\xAF",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
      "\xEF\xBB\xBF"
      "a",
      "\xF4\x8F\xBF\xBF",
  };
  for (const std::string& sample : samples) {
    const std::string valid = ValidUtf8(sample);
    EXPECT_EQ(WideToUtf8(Utf8ToWide(valid)), valid) << testing::PrintToString(sample);
  }
}

}  // namespace
