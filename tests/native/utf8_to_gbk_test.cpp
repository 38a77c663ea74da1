#include <gtest/gtest.h>

#include <string>

#include "platform/codec.h"

namespace {

using namespace std::string_literals;

TEST(Utf8ToGbk, ConvertsAsWindowsDoes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string gbk;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "player_one\t\n{}", "player_one\t\n{}"},
      {"chinese", "\xE5\xBC\xA0\xE4\xB8\x89", "\xD5\xC5\xC8\xFD"},                             // 张三
      {"year month day", "\xE5\xB9\xB4\xE6\x9C\x88\xE6\x97\xA5", "\xC4\xEA\xD4\xC2\xC8\xD5"},  // 年月日
      {"trail byte backslash", "\xE7\xA6\xB1", "\xB6\x5C"},                                    // 禱
      {"emoji has no gbk form",
       "A\xF0\x9F\x98\x80"
       "B",
       "A?B"},
      {"stops at a zero byte", "ab\0cd"s, "ab"},
      {"zero byte first", "\0ab"s, ""},
      {"stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"invalid lead byte",
       "a\xFF"
       "b",
       "a?b"},
      {"truncated sequence keeps the next character",
       "\xE4\xB8"
       "A",
       "?A"},
      {"truncated at the end", "a\xE4", "a?"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"byte-order mark is a character gbk lacks",
       "\xEF\xBB\xBF"
       "a",
       "?a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.name;
}

}  // namespace
