#include "catalogue/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GbkText, CharLengthSplitsLeadAndTrailBytes) {
  struct Case {
    std::string text;
    std::size_t pos;
    std::size_t length;
  };
  const Case cases[] = {
      {"a", 0, 1},        {"", 0, 0},          {"a", 1, 0}, {"\xB6\x5C", 0, 2},  // 禱: trail byte is '\'
      {"\xB5\x41", 0, 2},                                                        // 礎: trail byte is 'A'
      {"\x81\x40", 0, 2},                                                        // lowest lead and trail
      {"\xFE\xFE", 0, 2},                                                        // highest lead and trail
      {"\x81\x7F", 0, 1},                                                        // 0x7F is no trail byte
      {"\x81\x3F", 0, 1},                                                        // '?' is no trail byte
      {"\x81\"", 0, 1},                                                          // '"' is no trail byte
      {"\x81", 0, 1},                                                            // lead byte at the end
      {"\x80\x41", 0, 1},                                                        // 0x80 stands alone (the euro sign)
      {"\xFF\x41", 0, 1}, {"a\xB6\x5C", 1, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(GbkCharLength(c.text, c.pos), c.length) << c.text << " @" << c.pos;
}

TEST(GbkText, RemoveStepsOverTwoByteCharacters) {
  struct Case {
    std::string text;
    char byte;
    std::string expected;
  };
  const Case cases[] = {
      {"a\"b\"\"", '"', "ab"},
      {"", '"', ""},
      {"\xB6\x5C\\x", '\\', "\xB6\x5Cx"},  // 禱 keeps its trail byte, the lone '\' goes
      {"\xB5\x5B[\xB0\x5D]", '[', "\xB5\x5B\xB0\x5D]"},
      {"\x81\"\"", '"', "\x81"},  // a lead byte before '"' is a character of its own
      {"Who?", '?', "Who"},
      {"\xD5\xC5?\xC8\xFD", '?', "\xD5\xC5\xC8\xFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveGbkByte(c.text, c.byte), c.expected) << c.text;
}

TEST(GbkText, CaseFoldingTouchesOnlyAsciiLetters) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case cases[] = {
      {"mostrecent", "MostRecent", true},
      {"AUTOLOGIN", "AutoLogin", true},
      {"", "", true},
      {"a", "ab", false},
      {"\xB5\x41", "\xB5\x61", false},  // 礎 vs 礱: trail bytes differ only in case
      {"\xB5\x41", "\xB5\x41", true},
      {"x\xB5\x41", "X\xB5\x41", true},
      {"\xC4\xEA@[`{Z", "\xC4\xEA@[`{z", true},  // only the letter differs
      {"\x81"
       "A",
       "\x81"
       "a",
       false},            // 0x81 0x41 is one character, not 0x81 + 'A'
      {"@", "`", false},  // neighbours of the letters are not folded
      {"[", "{", false},
  };
  for (const Case& c : cases) EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
