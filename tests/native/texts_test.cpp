// The program's table of texts: every text has a GBK form, and the program's
// converter gives the same bytes as glibc's iconv, converting on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codec.h"
#include "tests/support/all_texts.h"
#include "tests/support/text_conversion.h"

namespace {

TEST(Texts, EachHasAGbkFormAndIsConvertedAsIconvDoes) {
  for (const auto& text : test_support::kUtf8Texts) {
    SCOPED_TRACE(text.name);
    ASSERT_GT(std::strlen(text.text), 0u);
    std::string expected;
    ASSERT_TRUE(test_support::StrictGbk(text.text, expected)) << "a character GBK cannot hold";
    EXPECT_EQ(Utf8ToGbk(text.text), expected);
  }
}

}  // namespace
