// The program's table of texts under Windows: every text has a GBK form, and
// the program's converter gives what the system's converters give when called
// here on their own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/codec.h"
#include "tests/support/all_texts.h"
#include "tests/support/text_conversion.h"

namespace {

TEST(Texts, EachHasAGbkFormAndIsConvertedAsWindowsDoes) {
  for (const auto& text : test_support::kUtf8Texts) {
    SCOPED_TRACE(text.name);
    ASSERT_GT(std::strlen(text.text), 0u);
    std::string expected;
    ASSERT_TRUE(test_support::StrictGbk(text.text, expected)) << "a character GBK cannot hold";
    EXPECT_EQ(Utf8ToGbk(text.text), expected);
  }
}

TEST(Texts, EachWideTextHasAGbkForm) {
  for (const auto& text : test_support::kWideTexts) {
    SCOPED_TRACE(text.name);
    ASSERT_NE(*text.text, L'\0');
    std::string gbk;
    EXPECT_TRUE(test_support::StrictGbk(test_support::WideToUtf8(text.text), gbk)) << "a character GBK cannot hold";
  }
}

}  // namespace
