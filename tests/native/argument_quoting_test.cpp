#include "app/argument_quoting.h"

#include <gtest/gtest.h>

namespace {

struct QuotingCase {
  const char* name;
  std::u16string argument;
  std::u16string expected;
};

TEST(ArgumentQuoting, QuotesOnlyWhatWouldNotSurvive) {
  const QuotingCase cases[] = {
      {"plain", u"-login", u"-login"},
      {"plain path with backslashes", u"C:\\Games\\x", u"C:\\Games\\x"},
      {"trailing backslash, no blank", u"C:\\dir\\", u"C:\\dir\\"},
      {"empty", u"", u"\"\""},
      {"blank", u"a b", u"\"a b\""},
      {"tab", u"a\tb", u"\"a\tb\""},
      {"newline", u"a\nb", u"\"a\nb\""},
      {"quote", u"say \"hi\"", u"\"say \\\"hi\\\"\""},
      {"lone quote", u"\"", u"\"\\\"\""},
      {"backslash before quote", u"a\\\"b", u"\"a\\\\\\\"b\""},
      {"trailing backslashes doubled", u"C:\\my dir\\\\", u"\"C:\\my dir\\\\\\\\\""},
      {"backslashes inside stay single", u"a\\b c", u"\"a\\b c\""},
      {"chinese, kana and hangul stay as they are", u"张三ゲーム한국어", u"张三ゲーム한국어"},
      {"emoji: a surrogate pair, kept", u"\U0001F600", u"\U0001F600"},
      {"emoji with a blank", u"\U0001F600 x", u"\"\U0001F600 x\""},
      {"lone surrogate kept", std::u16string(1, u'\xD83D') + u" x", u"\"" + std::u16string(1, u'\xD83D') + u" x\""},
      // Only U+005C is a backslash: the fullwidth one before the closing quote
      // is not doubled, nor is 乗, whose GBK form ends in the byte 0x5C.
      {"fullwidth backslash", u"x \uFF3C", u"\"x \uFF3C\""},
      {"no backslash in a CJK character", u"x 乗", u"\"x 乗\""},
      {"blank in hangul", u"한국 어", u"\"한국 어\""},
  };
  for (const QuotingCase& c : cases) {
    EXPECT_TRUE(QuoteArgument(c.argument) == c.expected) << c.name;
  }
}

TEST(ArgumentQuoting, JoinPrecedesEveryArgumentWithOneBlank) {
  EXPECT_TRUE(JoinArguments({}).empty());
  EXPECT_TRUE(JoinArguments({u"A"}) == u" A");
  EXPECT_TRUE(JoinArguments({u"A", u"B"}) == u" A B");
  EXPECT_TRUE(JoinArguments({u"A", u"", u"B"}) == u" A \"\" B");
  EXPECT_TRUE(JoinArguments({u"-applaunch", u"440", u"a b"}) == u" -applaunch 440 \"a b\"");
  EXPECT_TRUE(JoinArguments({u"한국어", u"", u"a b", u"\U0001F600"}) == u" 한국어 \"\" \"a b\" \U0001F600");
}

}  // namespace
