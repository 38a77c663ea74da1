#include "catalogue/json_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(JsonDocument, AcceptsObjectsAndEmptyTextRejectsTheRest) {
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {"", true},
      {" \n\t\r", true},
      {"{}", true},
      {"\n{\n\t\"a\":\t\"b\"\n}\n", true},
      {"{\"a\":[1,-0.5e+3,2E-2,true,false,null,\"s\",{},[]],\"b\":{\"c\":{}}}", true},
      {"{\"a\":\"\\u00e9\\uABCD\"}", true},
      {"[]", false},
      {"\"text\"", false},
      {"1", false},
      {"{", false},
      {"}", false},
      {"{\"a\"}", false},
      {"{\"a\":}", false},
      {"{\"a\" \"b\"}", false},   // no colon, as a CR LF file leaves it
      {"{\"a\":\"b\",}", false},  // trailing comma
      {"{,}", false},
      {"{\"a\":\"b\"} x", false},
      {"{} {}", false},
      {"{\"a\":\"b\\x\"}", false},   // unknown escape
      {"{\"a\":\"\\u12\"}", false},  // short \u
      {"{\"a\":\"\\u12G4\"}", false},
      {"{\"a\":\"b\\", false},
      {"{\"a\":\"unterminated}", false},
      {"{\"a\":\"raw\ttab\"}", false},  // control characters must be escaped
      {"{\"a\":01}", false},
      {"{\"a\":1.}", false},
      {"{\"a\":-}", false},
      {"{\"a\":1e}", false},
      {"{\"a\":tru}", false},
      {"{\"a\":nul}", false},
      {"{'a':'b'}", false},
      {"{a:\"b\"}", false},
      {"{\"a\":[1,2}", false},
      {"{\"a\":{]}", false},
      {"{\"a\":[1 2]}", false},
  };
  for (const Case& c : cases) {
    JsonDocument document;
    EXPECT_EQ(document.Parse(c.text), c.parses) << c.text;
  }
}

TEST(JsonDocument, ReadsMembersAndTextsByPath) {
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"a\":\"x\\\"y\", \"b\":\"\\\\\\/\\b\\t\\n\\r\\f\", \"u\":\"\\u0041z\", \"n\":12, \"t\":true,"
                     " \"nul\":null, \"o\":{\"k\":\"v\",\"d\":{\"e\":\"deep\"}}, \"arr\":[\"s\"], \"dup\":\"first\","
                     " \"x.y\":\"dotted\", \"dup\":\"second\", \"\":{\"e\":\"under empty name\"}, \"empty\":\"\"}"));
  struct Case {
    std::string path;
    std::string text;
  };
  const Case texts[] = {
      {"a", "x\"y"},
      {"b", "\\/\b\t\n\r\f"},
      {"u", "\\u0041z"},  // \u stays as its six characters
      {"n", ""},
      {"t", ""},
      {"nul", ""},
      {"o", ""},
      {"arr", ""},
      {"o.k", "v"},
      {"o.d.e", "deep"},
      {"o.k.z", ""},
      {"o.missing", ""},
      {"missing", ""},
      {"dup", "second"},
      {"x.y", ""},  // paths split at every '.'
      {".e", "under empty name"},
      {"empty", ""},
      {"", ""},
  };
  for (const Case& c : texts) EXPECT_EQ(document.GetText(c.path), c.text) << c.path;

  struct NamesCase {
    std::string path;
    Names names;
  };
  const NamesCase names[] = {
      {"", {"a", "b", "u", "n", "t", "nul", "o", "arr", "dup", "x.y", "", "empty"}},
      {"o", {"k", "d"}},
      {"o.d", {"e"}},
      {"a", {}},
      {"arr", {}},
      {"missing", {}},
      {"x.y", {}},
  };
  for (const NamesCase& c : names) EXPECT_EQ(document.MemberNames(c.path), c.names) << c.path;
}

TEST(JsonDocument, RepeatedNameTakesLaterValueAtFirstPosition) {
  // Small objects are searched linearly, large ones through a hash index: both ways.
  for (int members : {3, 40}) {
    std::string text = "{";
    Names expected;
    for (int i = 0; i < members; ++i) {
      text += "\"m" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\",";
      expected.push_back("m" + std::to_string(i));
    }
    text += "\"m1\":{\"inner\":\"later\"},\"m2\":\"w\",\"m1\":\"last\"}";
    JsonDocument document;
    ASSERT_TRUE(document.Parse(text)) << members;
    EXPECT_EQ(document.MemberNames(""), expected) << members;
    EXPECT_EQ(document.GetText("m1"), "last") << members;
    EXPECT_EQ(document.GetText("m2"), "w") << members;
    EXPECT_EQ(document.GetText("m0"), "v0") << members;
    if (members > 3) EXPECT_EQ(document.GetText("m39"), "v39");
  }
}

TEST(JsonDocument, BytesBeyondAsciiAreKeptAndNeverStructure) {
  // UTF-8 beyond the BMP, Hangul, a character whose GBK form ends in '\' (禱),
  // and bytes that are no UTF-8 at all: all copied as they are.
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"k𠮷\":\"v😀?\",\"o김\":{\"i禱\":\"禱\\\\\"},"
                     "\"ß\":[\"x\"],\"lone\":\"x\x81\xFF\"}"));
  EXPECT_EQ(document.MemberNames(""), (Names{"k𠮷", "o김", "ß", "lone"}));
  EXPECT_EQ(document.GetText("k𠮷"), "v😀?");
  EXPECT_EQ(document.MemberNames("o김"), Names{"i禱"});
  EXPECT_EQ(document.GetText("o김.i禱"), "禱\\");
  EXPECT_EQ(document.GetText("lone"), "x\x81\xFF");

  // A stray byte right before the closing quote neither escapes it nor joins it.
  EXPECT_FALSE(document.Parse("{\"a\":\"\xC3\"\"}"));
  EXPECT_TRUE(document.Parse("{\"a\":\"\xC3\"}"));
  EXPECT_EQ(document.GetText("a"), "\xC3");
}

TEST(JsonDocument, DeepNestingIsHeldOrRefusedWithoutCrashing) {
  // Far deeper than any call stack would take one recursion per level.
  constexpr int kDepth = 100000;
  JsonDocument document;
  const std::string arrays = "{\"a\":" + std::string(kDepth, '[') + std::string(kDepth, ']') + ",\"b\":\"end\"}";
  ASSERT_TRUE(document.Parse(arrays));
  EXPECT_EQ(document.GetText("b"), "end");

  std::string objects = "{";
  for (int i = 0; i < kDepth; ++i) objects += "\"a\":{";
  EXPECT_FALSE(document.Parse(objects));
  objects += std::string(kDepth + 1, '}');
  ASSERT_TRUE(document.Parse(objects));
  EXPECT_EQ(document.MemberNames("a.a.a.a"), Names{"a"});
}

TEST(JsonDocument, FailedParseLeavesAnEmptyDocument) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":{\"b\":\"c\"}}"));
  EXPECT_FALSE(document.Parse("{\"a\":{\"b\":\"c\"}"));
  EXPECT_EQ(document.MemberNames(""), Names{});
  EXPECT_EQ(document.GetText("a.b"), "");
  std::string text;
  EXPECT_FALSE(document.FindTextIgnoringCase("a.b", text));
}

TEST(JsonDocument, FindsNamesIgnoringCaseLastInTextWins) {
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"acc\":{\"mostrecent\":\"0\",\"Other\":\"x\",\"MostRecent\":\"1\",\"N\":5,"
                     "\"Ä\":\"upper\"}}"));
  struct Case {
    std::string path;
    bool found;
    std::string text;
  };
  const Case cases[] = {
      {"acc.MOSTRECENT", true, "1"},
      {"acc.other", true, "x"},
      {"acc.n", true, ""},  // present, but no string
      {"acc.missing", false, ""},
      {"ACC.other", false, ""},  // only the last name ignores case
      {"acc.Ä", true, "upper"},
      {"acc.ä", false, ""},  // only ASCII letters are folded
      {"acc", true, ""},
  };
  for (const Case& c : cases) {
    std::string text = "stale";
    EXPECT_EQ(document.FindTextIgnoringCase(c.path, text), c.found) << c.path;
    EXPECT_EQ(text, c.text) << c.path;
  }
  // Ordered by where each value was written: a repeat of the earlier spelling
  // written last wins.
  ASSERT_TRUE(document.Parse("{\"acc\":{\"mostrecent\":\"0\",\"MostRecent\":\"1\",\"mostrecent\":\"2\"}}"));
  std::string text;
  EXPECT_TRUE(document.FindTextIgnoringCase("acc.mostRecent", text));
  EXPECT_EQ(text, "2");
}

}  // namespace
