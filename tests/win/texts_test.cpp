// The program's table of texts under Windows: every text has a GBK form, and
// the program's converter gives what the system's converters give when called
// here on their own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/codec.h"
#include "tests/support/all_texts.h"

namespace {

TEST(Texts, EachHasAGbkFormAndIsConvertedAsWindowsDoes) {
  for (const auto& text : test_support::kUtf8Texts) {
    SCOPED_TRACE(text.name);
    const int size = static_cast<int>(std::strlen(text.text));
    wchar_t wide[256] = {};
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.text, size, wide, 256);
    ASSERT_GT(units, 0) << "not valid UTF-8";
    char gbk[512] = {};
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide, units, gbk, 512, nullptr, &usedDefault);
    ASSERT_GT(bytes, 0);
    EXPECT_FALSE(usedDefault) << "a character GBK cannot hold";
    EXPECT_EQ(Utf8ToGbk(text.text), std::string(gbk, static_cast<size_t>(bytes)));
  }
}

TEST(Texts, EachWideTextHasAGbkForm) {
  for (const auto& text : test_support::kWideTexts) {
    SCOPED_TRACE(text.name);
    ASSERT_NE(*text.text, L'\0');
    char gbk[512] = {};
    BOOL usedDefault = FALSE;
    EXPECT_GT(WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, text.text, -1, gbk, 512, nullptr, &usedDefault), 0);
    EXPECT_FALSE(usedDefault) << "a character GBK cannot hold";
  }
}

}  // namespace
