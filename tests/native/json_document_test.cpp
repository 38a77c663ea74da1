#include "catalogue/json_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Path = std::vector<std::string>;

// The value reached from the root through these member names, each matched
// exactly; no value for the empty path.
JsonValue At(const JsonDocument& document, const Path& path) {
  JsonValue value;
  JsonObject object = document.Root();
  for (const std::string& name : path) {
    value = object.Find(name);
    object = value.Object();
  }
  return value;
}

std::string TextAt(const JsonDocument& document, const Path& path) { return std::string(At(document, path).Text()); }

// The names of the members of the object at the path (the empty path: the
// root), in order.
Names NamesAt(const JsonDocument& document, const Path& path) {
  Names names;
  for (const JsonMember member : path.empty() ? document.Root() : At(document, path).Object())
    names.emplace_back(member.name);
  return names;
}

std::string Describe(const Path& path) {
  std::string text;
  for (const std::string& name : path) text += "/" + name;
  return text;
}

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

TEST(JsonDocument, ReadsMembersAndTextsThroughViews) {
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"a\":\"x\\\"y\", \"b\":\"\\\\\\/\\b\\t\\n\\r\\f\", \"u\":\"\\u0041z\", \"n\":12, \"t\":true,"
                     " \"nul\":null, \"o\":{\"k\":\"v\",\"d\":{\"e\":\"deep\"}}, \"arr\":[\"s\"], \"dup\":\"first\","
                     " \"x.y\":\"dotted\", \"dup\":\"second\", \"\":{\"e\":\"under empty name\"}, \"empty\":\"\"}"));
  struct Case {
    Path path;
    std::string text;
  };
  const Case texts[] = {
      {{"a"}, "x\"y"},
      {{"b"}, "\\/\b\t\n\r\f"},
      {{"u"}, "\\u0041z"},  // \u stays as its six characters
      {{"n"}, ""},
      {{"t"}, ""},
      {{"nul"}, ""},
      {{"o"}, ""},
      {{"arr"}, ""},
      {{"o", "k"}, "v"},
      {{"o", "d", "e"}, "deep"},
      {{"o", "k", "z"}, ""},
      {{"o", "missing"}, ""},
      {{"missing"}, ""},
      {{"dup"}, "second"},
      {{"x.y"}, "dotted"},  // a name is any text, '.' included
      {{"", "e"}, "under empty name"},
      {{"empty"}, ""},
      {{}, ""},
  };
  for (const Case& c : texts) EXPECT_EQ(TextAt(document, c.path), c.text) << Describe(c.path);

  struct NamesCase {
    Path path;
    Names names;
  };
  const NamesCase names[] = {
      {{}, {"a", "b", "u", "n", "t", "nul", "o", "arr", "dup", "x.y", "", "empty"}},
      {{"o"}, {"k", "d"}},
      {{"o", "d"}, {"e"}},
      {{"a"}, {}},
      {{"arr"}, {}},
      {{"missing"}, {}},
      {{"x.y"}, {}},
  };
  for (const NamesCase& c : names) EXPECT_EQ(NamesAt(document, c.path), c.names) << Describe(c.path);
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
    EXPECT_EQ(NamesAt(document, {}), expected) << members;
    EXPECT_EQ(TextAt(document, {"m1"}), "last") << members;
    EXPECT_EQ(TextAt(document, {"m2"}), "w") << members;
    EXPECT_EQ(TextAt(document, {"m0"}), "v0") << members;
    if (members > 3) EXPECT_EQ(TextAt(document, {"m39"}), "v39");
  }
}

TEST(JsonDocument, BytesBeyondAsciiAreKeptAndNeverStructure) {
  // UTF-8 beyond the BMP, Hangul, a character whose GBK form ends in '\' (禱),
  // and bytes that are no UTF-8 at all: all copied as they are.
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"k𠮷\":\"v😀?\",\"o김\":{\"i禱\":\"禱\\\\\"},"
                     "\"ß\":[\"x\"],\"lone\":\"x\x81\xFF\"}"));
  EXPECT_EQ(NamesAt(document, {}), (Names{"k𠮷", "o김", "ß", "lone"}));
  EXPECT_EQ(TextAt(document, {"k𠮷"}), "v😀?");
  EXPECT_EQ(NamesAt(document, {"o김"}), Names{"i禱"});
  EXPECT_EQ(TextAt(document, {"o김", "i禱"}), "禱\\");
  EXPECT_EQ(TextAt(document, {"lone"}), "x\x81\xFF");

  // A stray byte right before the closing quote neither escapes it nor joins it.
  EXPECT_FALSE(document.Parse("{\"a\":\"\xC3\"\"}"));
  EXPECT_TRUE(document.Parse("{\"a\":\"\xC3\"}"));
  EXPECT_EQ(TextAt(document, {"a"}), "\xC3");
}

TEST(JsonDocument, DeepNestingIsHeldOrRefusedWithoutCrashing) {
  // Far deeper than any call stack would take one recursion per level.
  constexpr int kDepth = 100000;
  JsonDocument document;
  const std::string arrays = "{\"a\":" + std::string(kDepth, '[') + std::string(kDepth, ']') + ",\"b\":\"end\"}";
  ASSERT_TRUE(document.Parse(arrays));
  EXPECT_EQ(TextAt(document, {"b"}), "end");

  std::string objects = "{";
  for (int i = 0; i < kDepth; ++i) objects += "\"a\":{";
  EXPECT_FALSE(document.Parse(objects));
  objects += std::string(kDepth + 1, '}');
  ASSERT_TRUE(document.Parse(objects));
  EXPECT_EQ(NamesAt(document, {"a", "a", "a", "a"}), Names{"a"});
}

TEST(JsonDocument, FailedParseLeavesAnEmptyDocument) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":{\"b\":\"c\"}}"));
  EXPECT_FALSE(document.Parse("{\"a\":{\"b\":\"c\"}"));
  EXPECT_EQ(NamesAt(document, {}), Names{});
  EXPECT_EQ(TextAt(document, {"a", "b"}), "");
  std::string_view text;
  EXPECT_FALSE(document.Root().FindTextIgnoringCase("a", text));
  EXPECT_FALSE(At(document, {"a"}).Object().FindTextIgnoringCase("b", text));
}

TEST(JsonDocument, FindsNamesIgnoringCaseLastInTextWins) {
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"acc\":{\"mostrecent\":\"0\",\"Other\":\"x\",\"MostRecent\":\"1\",\"N\":5,"
                     "\"Ä\":\"upper\"}}"));
  struct Case {
    Path object;  // exact names from the root
    std::string name;
    bool found;
    std::string text;
  };
  const Case cases[] = {
      {{"acc"}, "MOSTRECENT", true, "1"},
      {{"acc"}, "other", true, "x"},
      {{"acc"}, "n", true, ""},  // present, but no string
      {{"acc"}, "missing", false, ""},
      {{"ACC"}, "other", false, ""},  // the object is found by its exact name
      {{"acc"}, "Ä", true, "upper"},
      {{"acc"}, "ä", false, ""},  // only ASCII letters are folded
      {{}, "acc", true, ""},
  };
  for (const Case& c : cases) {
    const JsonObject object = c.object.empty() ? document.Root() : At(document, c.object).Object();
    std::string_view text = "stale";
    EXPECT_EQ(object.FindTextIgnoringCase(c.name, text), c.found) << Describe(c.object) << " " << c.name;
    EXPECT_EQ(text, c.text) << Describe(c.object) << " " << c.name;
  }
  // Ordered by where each value was written: a repeat of the earlier spelling
  // written last wins.
  ASSERT_TRUE(document.Parse("{\"acc\":{\"mostrecent\":\"0\",\"MostRecent\":\"1\",\"mostrecent\":\"2\"}}"));
  std::string_view text;
  EXPECT_TRUE(At(document, {"acc"}).Object().FindTextIgnoringCase("mostRecent", text));
  EXPECT_EQ(text, "2");
}

}  // namespace
