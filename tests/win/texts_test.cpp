// The program's table of texts under Windows: every text is well-formed, and
// the program's converter gives what the system's converter gives when called
// here on its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/wide_text.h"
#include "tests/support/all_texts.h"

namespace {

TEST(Texts, EachIsWellFormedUtf8AndConvertedAsWindowsDoes) {
  test_support::ExpectEachUtf8TextIsWellFormed();
  for (const auto& text : test_support::kUtf8Texts) {
    SCOPED_TRACE(text.name);
    EXPECT_EQ(Utf8ToWide(text.text), test_support::Utf8ToWide(text.text));
    EXPECT_EQ(WideToUtf8(Utf8ToWide(text.text)), text.text);
  }
}

TEST(Texts, EachWideTextIsWellFormedUtf16) {
  for (const auto& text : test_support::kWideTexts) {
    SCOPED_TRACE(text.name);
    ASSERT_NE(*text.text, L'\0');
    EXPECT_TRUE(test_support::IsWellFormedUtf16(text.text)) << "a lone surrogate";
  }
}

}  // namespace
