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

}  // namespace
