// The program's table of texts under Windows: every text has a GBK form, and
// the program's converter gives what the system's converters give when called
// here on their own.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/all_texts.h"

namespace {

TEST(Texts, EachHasAGbkFormAndIsConvertedAsWindowsDoes) {
  test_support::ExpectEachUtf8TextConvertsAsTheSystemDoes();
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
