// The program's table of texts: every text has a GBK form, and the program's
// converter gives the same bytes as glibc's iconv, converting on its own.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "platform/codec.h"
#include "tests/support/all_texts.h"

namespace {

// Strict UTF-8 -> GBK: false when a character has no GBK form.
bool IconvGbk(const char* utf8, std::string& gbk) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string out(std::strlen(utf8) * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8);
  size_t inLeft = std::strlen(utf8);
  char* dst = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  gbk = out;
  return rc != static_cast<size_t>(-1) && inLeft == 0;
}

TEST(Texts, EachHasAGbkFormAndIsConvertedAsIconvDoes) {
  for (const auto& text : test_support::kUtf8Texts) {
    SCOPED_TRACE(text.name);
    ASSERT_GT(std::strlen(text.text), 0u);
    std::string expected;
    ASSERT_TRUE(IconvGbk(text.text, expected)) << "a character GBK cannot hold";
    EXPECT_EQ(Utf8ToGbk(text.text), expected);
  }
}

}  // namespace
