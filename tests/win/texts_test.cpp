// The program's table of texts under Windows: every text is well-formed, and
// the program's converter gives what the system's converter gives when called
// here on its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/wide_text_win.h"
#include "tests/support/all_texts.h"

namespace {

TEST(Texts, EachIsWellFormedUtf8AndConvertedAsWindowsDoes) {
  test_support::ExpectEachUtf8TextIsWellFormed();
  test_support::ForEachText([](const std::string& name, const char* text) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Utf8ToWide(text), test_support::Utf8ToWide(text));
    EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text);
  });
}

// What the toolkit hands the wide functions: well-formed UTF-16.
TEST(Texts, EachWideTextIsWellFormedUtf16) {
  test_support::ForEachText([](const std::string& name, const char* text) {
    SCOPED_TRACE(name);
    const std::wstring wide = Utf8ToWide(text);
    ASSERT_FALSE(wide.empty());
    EXPECT_TRUE(test_support::IsWellFormedUtf16(wide.c_str())) << "a lone surrogate";
  });
}

}  // namespace
