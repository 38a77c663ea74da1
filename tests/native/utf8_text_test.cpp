#include "catalogue/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each maximal ill-formed subsequence is one U+FFFD (Unicode's recommended
// practice, which Windows' decoder follows); the rest is kept.
TEST(Utf8Text, ValidUtf8ReplacesWhatWindowsReplaces) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "player_one\t\n{}?", "player_one\t\n{}?"},
      {"chinese, hangul, latin", "张三김민준Ünïcödé ß", "张三김민준Ünïcödé ß"},
      {"beyond the bmp", "𠮷野家Ace😀Pro?", "𠮷野家Ace😀Pro?"},
      {"byte-order mark is a character",
       "\xEF\xBB\xBF"
       "a",
       "\xEF\xBB\xBF"
       "a"},
      {"zero byte kept", "a\0b"s, "a\0b"s},
      {"stray continuation byte",
       "a\x80"
       "b",
       "a" + r + "b"},
      {"invalid lead byte",
       "a\xFF"
       "b",
       "a" + r + "b"},
      {"truncated sequence keeps the next character",
       "\xE4\xB8"
       "A",
       r + "A"},
      {"truncated at the end", "a\xF0\x9F\x98", "a" + r},
      {"overlong slash", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.text), c.expected) << c.name;
}

}  // namespace
