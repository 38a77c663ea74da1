// The program's tables of texts: every text is well-formed UTF-8, as glibc's
// iconv judges it, the Linux edition's own table (texts_linux.h) too.
#include <gtest/gtest.h>

#include "resources/languages/texts_linux.h"
#include "tests/support/all_texts.h"
#include "tests/support/text_conversion.h"

namespace {

TEST(Texts, EachIsWellFormedUtf8) { test_support::ExpectEachUtf8TextIsWellFormed(); }

TEST(Texts, EachLinuxTextIsWellFormedUtf8) {
  for (const languages::Entry& entry : languages::kAll) {
    const LinuxTexts& texts = LinuxTextsFor(entry.language);
    for (const char* text :
         {texts.gameModeTitle, texts.gameModeText, texts.steamLaunchTitle, texts.steamLaunchText,
          texts.writeFailedText, texts.stillClosingTitle, texts.stillClosingText, texts.stillClosingWait}) {
      SCOPED_TRACE(entry.tag);
      ASSERT_NE(text, nullptr);
      ASSERT_NE(*text, '\0');
      EXPECT_TRUE(test_support::IsWellFormedUtf8(text)) << text;
    }
  }
}

}  // namespace
