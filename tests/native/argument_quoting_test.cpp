#include "app/argument_quoting.h"

#include <gtest/gtest.h>

namespace {

struct QuotingCase {
  const char* name;
  std::string argument;
  std::string expected;
};

// GBK characters whose trail byte is a backslash: 乗 = 81 5C, 俓 = 82 5C.
const std::string kNoriGbk = "\x81\x5c";
const std::string kJingGbk = "\x82\x5c";

TEST(ArgumentQuoting, QuotesOnlyWhatWouldNotSurvive) {
  const QuotingCase cases[] = {
      {"plain", "-login", "-login"},
      {"plain path with backslashes", "C:\\Games\\x", "C:\\Games\\x"},
      {"trailing backslash, no blank", "C:\\dir\\", "C:\\dir\\"},
      {"empty", "", "\"\""},
      {"blank", "a b", "\"a b\""},
      {"tab", "a\tb", "\"a\tb\""},
      {"newline", "a\nb", "\"a\nb\""},
      {"quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
      {"lone quote", "\"", "\"\\\"\""},
      {"backslash before quote", "a\\\"b", "\"a\\\\\\\"b\""},
      {"trailing backslashes doubled", "C:\\my dir\\\\", "\"C:\\my dir\\\\\\\\\""},
      {"backslashes inside stay single", "a\\b c", "\"a\\b c\""},
      {"gbk plain", kNoriGbk + kJingGbk, kNoriGbk + kJingGbk},
      // The 5C of 乗 is no backslash: the closing quote is not escaped.
      {"gbk trail byte at the end", "x " + kNoriGbk, "\"x " + kNoriGbk + "\""},
      {"gbk trail byte before quote", kNoriGbk + "\"", "\"" + kNoriGbk + "\\\"\""},
  };
  for (const QuotingCase& c : cases) {
    EXPECT_EQ(QuoteArgument(c.argument), c.expected) << c.name;
  }
}

TEST(ArgumentQuoting, JoinPrecedesEveryArgumentWithOneBlank) {
  EXPECT_EQ(JoinArgumentList({}), "");
  EXPECT_EQ(JoinArgumentList({"A"}), " A");
  EXPECT_EQ(JoinArgumentList({"A", "B"}), " A B");
  EXPECT_EQ(JoinArgumentList({"A", "", "B"}), " A \"\" B");
  EXPECT_EQ(JoinArgumentList({"-applaunch", "440", "a b"}), " -applaunch 440 \"a b\"");
}

struct Utf16QuotingCase {
  const char* name;
  std::u16string argument;
  std::u16string expected;
};

// The same rules over UTF-16 units, the form Steam is started with.
TEST(ArgumentQuoting, Utf16QuotesOnlyWhatWouldNotSurvive) {
  const Utf16QuotingCase cases[] = {
      {"plain", u"-login", u"-login"},
      {"plain path with backslashes", u"C:\\Games\\x", u"C:\\Games\\x"},
      {"empty", u"", u"\"\""},
      {"blank", u"a b", u"\"a b\""},
      {"tab", u"a\tb", u"\"a\tb\""},
      {"newline", u"a\nb", u"\"a\nb\""},
      {"quote", u"say \"hi\"", u"\"say \\\"hi\\\"\""},
      {"backslash before quote", u"a\\\"b", u"\"a\\\\\\\"b\""},
      {"trailing backslashes doubled", u"C:\\my dir\\\\", u"\"C:\\my dir\\\\\\\\\""},
      {"chinese, kana and hangul stay as they are", u"张三ゲーム한국어", u"张三ゲーム한국어"},
      {"emoji: a surrogate pair, kept", u"\U0001F600", u"\U0001F600"},
      {"emoji with a blank", u"\U0001F600 x", u"\"\U0001F600 x\""},
      {"lone surrogate kept", std::u16string(1, u'\xD83D') + u" x", u"\"" + std::u16string(1, u'\xD83D') + u" x\""},
      // Only U+005C is a backslash: the fullwidth one before the closing quote
      // is not doubled.
      {"fullwidth backslash", u"x \uFF3C", u"\"x \uFF3C\""},
      {"blank in hangul", u"한국 어", u"\"한국 어\""},
  };
  for (const Utf16QuotingCase& c : cases) {
    EXPECT_TRUE(QuoteArgumentUtf16(c.argument) == c.expected) << c.name;
  }
  EXPECT_TRUE(JoinArgumentListUtf16(std::vector<std::u16string>{}).empty());
  EXPECT_TRUE(JoinArgumentListUtf16(std::vector<std::u16string>{u"한국어", u"", u"a b", u"\U0001F600"}) ==
              u" 한국어 \"\" \"a b\" \U0001F600");
}

}  // namespace
