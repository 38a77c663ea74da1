#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table for both widths: the 8-bit texts are UTF-8, their UTF-16 twins
// the same characters, so a fold that reached beyond A-Z in either would show.
TEST(AsciiCase, FoldsOnlyAsciiLettersInUtf8AndUtf16) {
  struct Case {
    std::string a, b;
    std::u16string wideA, wideB;
    bool equal;
  };
  const Case cases[] = {
      {"mostrecent", "MostRecent", u"mostrecent", u"MostRecent", true},
      {"STEAM.EXE", "steam.exe", u"STEAM.EXE", u"steam.exe", true},
      {"", "", u"", u"", true},
      {"steam.exe", "steam", u"steam.exe", u"steam", false},
      {"Ä", "ä", u"Ä", u"ä", false},      // no Unicode case folding
      {"Ａ", "ａ", u"Ａ", u"ａ", false},  // nor of full-width letters
      {"İ", "i", u"İ", u"i", false},
      {"x김", "X김", u"x김", u"X김", true},
      {"年@[`{Z", "年@[`{z", u"年@[`{Z", u"年@[`{z", true},  // only the letter differs
      {"@", "`", u"@", u"`", false},                         // neighbours of the letters are not folded
      {"[", "{", u"[", u"{", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(EqualsIgnoringAsciiCase(std::u16string_view(c.wideA), std::u16string_view(c.wideB)), c.equal)
        << c.a << " / " << c.b << " as UTF-16";
  }
}

TEST(AsciiCase, LowersOnlyAsciiLetters) {
  EXPECT_EQ(LowerAsciiLetters("Steam_User-01"), "steam_user-01");
  EXPECT_EQ(LowerAsciiLetters("@[`{ÄÖÜ Zz"), "@[`{ÄÖÜ zz");
  EXPECT_EQ(LowerAsciiLetters(""), "");
}

}  // namespace
