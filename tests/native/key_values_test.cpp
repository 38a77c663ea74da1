/*
 * Tests a KeyValues text reader and writer. ParseKeyValues turns text into a tree of KeyValuesNode
 * entries, each with a name, a value or child list, a condition and byte offsets back into the
 * source. FindKeyValuesChild and FindKeyValuesPath look entries up by name, ignoring ASCII case.
 * SetKeyValuesText rewrites or appends a value inside a named block and gives the new text, or
 * nothing when it refuses. Reading tests run each fixture three ways: as is, with CR LF line ends,
 * and behind a UTF-8 byte-order mark. Writer tests compare output byte for byte and parse it
 * again.
 */
#include "catalogue/key_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixtures.h"

namespace {

using namespace std::string_literals;
using Path = std::vector<std::string>;

using test_support::ReadFixture;

// Puts a '\r' before every '\n', so LF text becomes CR LF, for example "a\nb" gives "a\r\nb". A
// '\r' already in the input is kept, so CR LF input would end up with two CRs.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// FindKeyValuesPath takes string_views, so the views here point into the caller's strings and are
// only valid during this call.
const KeyValuesNode* Find(const KeyValuesNode& root, const Path& path) {
  const std::vector<std::string_view> names(path.begin(), path.end());
  return FindKeyValuesPath(root, names);
}

// The reader stores offsets as [begin, end), while substr wants a start and a length. For example,
// begin 4 and end 7 gives 3 bytes.
std::string Slice(std::string_view text, std::size_t begin, std::size_t end) {
  return std::string(text.substr(begin, end - begin));
}

// Every offset the reader keeps points where it says: a name at its token, a
// value's token that reads back as the value, a block's braces.
void ExpectOffsetsHold(std::string_view text, const KeyValuesNode& block, const std::string& where) {
  for (const KeyValuesNode& child : block.children) {
    const std::string at = where + "/" + child.name;
    // An ASSERT here returns only from this call of the helper, so the caller's loop and the test
    // go on.
    ASSERT_LT(child.nameBegin, text.size()) << at;
    // (The fixtures' names hold no escapes.)
    const std::size_t nameAt = text[child.nameBegin] == '"' ? child.nameBegin + 1 : child.nameBegin;
    EXPECT_EQ(text.substr(nameAt, child.name.size()), child.name) << at;
    if (child.isBlock) {
      // Block offsets point at the brace bytes themselves, and the name always comes before the
      // opening brace.
      EXPECT_EQ(text[child.blockOpen], '{') << at;
      EXPECT_EQ(text[child.blockClose], '}') << at;
      EXPECT_LT(child.nameBegin, child.blockOpen) << at;
      ExpectOffsetsHold(text, child, at);
    } else {
      // The value offsets span the whole token, quotes and escapes included. The raw slice is
      // parsed again under a dummy name, and it must decode to the same value. For example, the
      // slice "\"1\"" gives "1".
      const auto alone = ParseKeyValues("n " + Slice(text, child.valueBegin, child.valueEnd));
      ASSERT_TRUE(alone) << at;
      ASSERT_EQ(alone->children.size(), 1u) << at;
      EXPECT_EQ(alone->children[0].value, child.value) << at;
    }
  }
}

// ---- Reading ------------------------------------------------------------------

TEST(KeyValues, ReadsTheFilesSteamWrites) {
  struct Case {
    const char* fixture;
    Path path;
    // The condition-free form: a null value means the path must end at a block, not at a value.
    const char* value;  // null: the path leads to a block
  };
  const Case cases[] = {
      {"registry_linux.vdf", {"Registry", "HKCU", "Software", "Valve", "Steam", "AutoLoginUser"}, "player_one"},
      {"registry_linux.vdf", {"registry", "hkcu", "software", "valve", "steam", "LANGUAGE"}, "english"},
      {"registry_linux.vdf",
       {"Registry", "HKCU", "Software", "Valve", "Steam", "SourceModInstallPath"},
       "C:\\Program Files (x86)\\Steam\\steamapps\\sourcemods"},
      {"registry_linux.vdf", {"Registry", "HKCU", "Software", "Valve", "Steam", "SkinV5"}, ""},
      {"registry_linux.vdf",
       {"Registry", "HKCU", "Software", "Valve", "Steam", "Apps", "1493710", "name"},
       "Proton Experimental"},
      {"registry_linux.vdf", {"Registry", "HKLM", "Software", "Valve", "Steam", "SteamPID"}, "0"},
      {"registry_linux.vdf", {"Registry", "HKCU", "Software", "Valve", "Steam", "ActiveProcess"}, nullptr},
      {"local_connectcache.vdf", {"MachineUserConfigStore", "Software", "Valve", "Steam", "ConnectCache"}, nullptr},
      {"local_connectcache.vdf",
       {"MachineUserConfigStore", "Software", "Valve", "Steam", "Cloud", "lastlogin"},
       "1700000000"},
      {"config_user_chooser.vdf", {"InstallConfigStore", "WebStorage", "Auth", "AlwaysShowUserChooser"}, "1"},
      {"config_user_chooser.vdf",
       {"InstallConfigStore", "Software", "Valve", "Steam", "BaseInstallFolder_1"},
       "D:\\SteamLibrary"},
      {"config_user_chooser.vdf",
       {"InstallConfigStore", "WebStorage", "FriendStoreLocalPrefs_76561198000000001"},
       "{\"ePerFriendPresence\":\"k_EPresenceDefault\",\"bShowFriendsInGame\":true}"},
      {"config_user_chooser.vdf",
       {"InstallConfigStore", "SDL_GamepadBind"},
       "03000000de280000ff11000001000000,Steam Virtual Gamepad,a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,"
       "dpright:h0.2,dpup:h0.1,\nxinput,XInput Controller,a:b0,b:b1,"},
  };
  for (const Case& c : cases) {
    const std::string file = ReadFixture(c.fixture);
    ASSERT_FALSE(file.empty()) << c.fixture;
    // Offsets are checked against each variant's own text, because the byte-order mark shifts
    // every offset by 3 and each inserted CR shifts all later ones by 1.
    for (const std::string& text : {file, WithCrLf(file), "\xEF\xBB\xBF"s + file}) {
      const auto root = ParseKeyValues(text);
      ASSERT_TRUE(root) << c.fixture;
      // The second case spells every name in a different case, which shows that path lookup
      // ignores ASCII case.
      const KeyValuesNode* node = Find(*root, c.path);
      ASSERT_NE(node, nullptr) << c.fixture << " " << c.path.back();
      EXPECT_EQ(node->isBlock, c.value == nullptr) << c.fixture << " " << c.path.back();
      if (c.value) EXPECT_EQ(node->value, c.value) << c.fixture << " " << c.path.back();
      // The check walks the whole tree from the root, not just the entries on the looked-up path.
      ExpectOffsetsHold(text, *root, c.fixture);
    }
  }
}

TEST(KeyValues, ConnectCacheKeysInFileOrder) {
  const auto root = ParseKeyValues(ReadFixture("local_connectcache.vdf"));
  ASSERT_TRUE(root);
  const KeyValuesNode* cache =
      FindKeyValuesPath(*root, {"MachineUserConfigStore", "Software", "Valve", "Steam", "ConnectCache"});
  ASSERT_NE(cache, nullptr);
  std::vector<std::string> keys;
  // Children keep file order. Sorting or hashing them would break this expectation.
  for (const KeyValuesNode& key : cache->children) keys.push_back(key.name);
  EXPECT_EQ(keys, (std::vector<std::string>{"f85e06771", "a792bb891", "74dc7d21"}));
  // Case is ignored, and the result is a pointer into children itself. A name that is only a
  // prefix does not match.
  EXPECT_EQ(FindKeyValuesChild(*cache, "F85E06771"), &cache->children[0]);
  EXPECT_EQ(FindKeyValuesChild(*cache, "f85e0677"), nullptr);
}

// The value of "k" in a one-entry text, as each token form and layout gives it.
TEST(KeyValues, TokensAndLayout) {
  struct Case {
    const char* name;
    std::string text;
    std::string value;
    std::string condition = "";
  };
  const Case cases[] = {
      {"quoted", "\"k\"\t\t\"v\"\n", "v"},
      {"unquoted name and value", "k v", "v"},
      {"unquoted ends at a quote", "k v\"x\" \"y\"", "v"},
      {"unquoted keeps slashes", "k http://example.com/a", "http://example.com/a"},
      {"no space between quoted tokens", "\"k\"\"v\"", "v"},
      {"escaped quote and backslash", R"("k" "say \"hi\" C:\\x")", "say \"hi\" C:\\x"},
      {"escaped line end and tab", R"("k" "a\nb\tc")", "a\nb\tc"},
      {"other backslashes stay", R"("k" "C:\path\r\x\\")", "C:\\path\\r\\x\\"},
      {"backslash kept in unquoted token", R"(k C:\n)", "C:\\n"},
      {"line end inside quotes", "\"k\" \"a\r\nb\"", "a\r\nb"},
      {"empty value", "\"k\" \"\"", ""},
      {"braces inside quotes", "\"k\" \"{}\"", "{}"},
      {"comment lines", "// written by Steam\n\"k\" // the key\n// between\n\"v\" // after\n", "v"},
      {"comment at the end without a line end", "\"k\" \"v\" // end", "v"},
      {"a single slash is a token", "k /", "/"},
      {"CR LF", "\"k\"\r\n\"v\"\r\n", "v"},
      {"byte-order mark", "\xEF\xBB\xBF\"k\" \"v\"", "v"},
      {"condition after the value", "\"k\" \"v\" [$WIN32]", "v", "$WIN32"},
      {"condition after the name", "\"k\" [!$X360] \"v\"", "v", "!$X360"},
      {"utf-8 kept byte for byte", "\"k\" \"张三 Ünï 😀\"", "张三 Ünï 😀"},
      {"last of several", "\"k\" \"first\" \"K\" \"last\"", "last"},
  };
  for (const Case& c : cases) {
    const auto root = ParseKeyValues(c.text);
    ASSERT_TRUE(root) << c.name;
    // Every text writes "k" but the lookup asks for "K". In "last of several" both spellings are
    // present, and the later one is the one returned.
    const KeyValuesNode* node = FindKeyValuesChild(*root, "K");
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_FALSE(node->isBlock) << c.name;
    EXPECT_EQ(node->value, c.value) << c.name;
    EXPECT_EQ(node->condition, c.condition) << c.name;
  }
}

TEST(KeyValues, EmptyTextsAreEmptyBlocks) {
  // Whitespace, a lone comment or a lone byte-order mark all read as an empty root block rather
  // than as an error.
  for (std::string text : {""s, "\n\r\n\t "s, "// only a comment"s, "\xEF\xBB\xBF"s}) {
    const auto root = ParseKeyValues(text);
    ASSERT_TRUE(root) << text;
    EXPECT_TRUE(root->isBlock);
    EXPECT_TRUE(root->children.empty());
    // The root has no closing brace, so its blockClose is one past the last byte.
    EXPECT_EQ(root->blockClose, text.size());
  }
}

TEST(KeyValues, BlocksKeepTheirBracesAndConditions) {
  // The name "a" takes bytes 0 to 2 and the line end is byte 3, so a's '{' is at 4. The text ends
  // in "}\n", so a's '}' is at size minus 2. [$LINUX] between b's name and brace becomes b's
  // condition. [$OSX] after b's closing brace is accepted.
  const std::string text = "\"a\"\n{\n\t\"b\" [$LINUX] { \"c\" \"1\" } [$OSX]\n}\n";
  const auto root = ParseKeyValues(text);
  ASSERT_TRUE(root);
  const KeyValuesNode* a = FindKeyValuesChild(*root, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->blockOpen, 4u);
  EXPECT_EQ(a->blockClose, text.size() - 2);
  const KeyValuesNode* b = FindKeyValuesChild(*a, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->condition, "$LINUX");
  EXPECT_EQ(b->nameBegin, text.find("\"b\""));
  EXPECT_EQ(b->blockOpen, text.find("{ \"c\""));
  EXPECT_EQ(b->blockClose, text.find("} [$OSX]"));
  // Each path step is matched ignoring case.
  const KeyValuesNode* c = FindKeyValuesPath(*root, {"A", "B", "C"});
  ASSERT_NE(c, nullptr);
  // The value offsets include the quotes.
  EXPECT_EQ(Slice(text, c->valueBegin, c->valueEnd), "\"1\"");
  // A value is no block to look into.
  EXPECT_EQ(FindKeyValuesChild(*c, "x"), nullptr);
  // A path that passes through a value finds nothing, instead of stopping early.
  EXPECT_EQ(FindKeyValuesPath(*root, {"a", "b", "c", "d"}), nullptr);
}

TEST(KeyValues, BrokenTextGivesNothing) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string registry = ReadFixture("registry_linux.vdf");
  // A zero byte anywhere is refused, both inside a quoted value and at the very end of an
  // otherwise good file.
  const Case cases[] = {
      {"quote left open", "\"k\" \"v"},
      {"quote left open after a backslash", "\"k\" \"v\\\""},
      {"backslash at the very end", "\"k\" \"v\\"},
      {"block left open", "\"a\" { \"k\" \"v\""},
      {"stray closing brace", "\"k\" \"v\" }"},
      {"closing brace first", "}"},
      {"name at the end", "\"k\" \"v\" \"n\""},
      {"name before a closing brace", "\"a\" { \"k\" }"},
      {"block without a name", "{ \"k\" \"v\" }"},
      {"opening brace alone", "{"},
      {"condition and then nothing", "\"k\" [$WIN32]"},
      {"zero byte in a value", "\"k\" \"v\0w\""s},
      {"binary KeyValues", "\0Registry\0\1AutoLoginUser\0player_one\0\b\b"s},
      {"binary junk", "\x89PNG\r\n\x1a\n{\xff\xfe}"},
      {"registry.vdf cut inside the Steam block", registry.substr(0, registry.find("\"Rate\""))},
      {"registry.vdf cut inside a quote", registry.substr(0, registry.find("player_one") + 3)},
      {"registry.vdf with a brace too many", registry + "}\n"},
      {"registry.vdf with a zero byte at the end", registry + "\0"s},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseKeyValues(c.text)) << c.name;
}

// Cut anywhere before its last brace, a file does not parse.
TEST(KeyValues, EveryTruncationOfARealFileGivesNothing) {
  const std::string file = ReadFixture("local_connectcache.vdf");
  const std::size_t lastBrace = file.rfind('}');
  // Size 0 is skipped, because empty text parses as an empty root.
  for (std::size_t size = 1; size <= lastBrace; ++size) {
    EXPECT_FALSE(ParseKeyValues(file.substr(0, size))) << "cut at " << size;
  }
  // The prefix that ends exactly at the last brace parses, so the trailing line end is optional.
  EXPECT_TRUE(ParseKeyValues(file.substr(0, lastBrace + 1)));
}

TEST(KeyValues, DepthSizeAndEntriesAreBounded) {
  // Builds depth nested "b" blocks around one entry. For example, depth 2 gives "\"b\" {\n\"b\"
  // {\n\"k\" \"v\"\n}\n}\n".
  auto nested = [](std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "\"b\" {\n";
    text += "\"k\" \"v\"\n";
    for (std::size_t i = 0; i < depth; ++i) text += "}\n";
    return text;
  };
  const auto deepest = ParseKeyValues(nested(kKeyValuesMaxDepth));
  ASSERT_TRUE(deepest);
  const KeyValuesNode* node = &*deepest;
  // Steps down exactly kKeyValuesMaxDepth levels of "b" to reach the entry.
  for (std::size_t i = 0; i < kKeyValuesMaxDepth; ++i) node = FindKeyValuesChild(*node, "b");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(FindKeyValuesChild(*node, "k")->value, "v");
  // One level past the bound makes the whole parse fail, not just a cut-off tree.
  EXPECT_FALSE(ParseKeyValues(nested(kKeyValuesMaxDepth + 1)));

  // A megabyte of braces, named and not, ends early and does not overflow the stack.
  EXPECT_FALSE(ParseKeyValues(std::string(1 << 20, '{')));
  std::string namedBraces;
  while (namedBraces.size() < (1u << 20)) namedBraces += "a{";
  EXPECT_FALSE(ParseKeyValues(namedBraces));

  // The opening "\"k\" \"" is 5 bytes and the closing quote is 1, so the text is exactly
  // kFileMaxBytes. One leading space makes it kFileMaxBytes plus 1, and that is refused, so the
  // bound counts input bytes.
  std::string largest = "\"k\" \"" + std::string(steam::kFileMaxBytes - 6, 'x') + "\"";
  ASSERT_EQ(largest.size(), steam::kFileMaxBytes);
  EXPECT_TRUE(ParseKeyValues(largest));
  largest.insert(largest.begin(), ' ');
  EXPECT_FALSE(ParseKeyValues(largest));

  // Entries: as many as the bound parse, one more does not.
  const auto entries = [](std::size_t count, const char* last) {
    std::string text;
    for (std::size_t i = 1; i < count; ++i) text += "a 1\n";
    return text + last;
  };
  const auto most = ParseKeyValues(entries(kKeyValuesMaxNodes, "b 1\n"));
  ASSERT_TRUE(most);
  EXPECT_EQ(most->children.size(), kKeyValuesMaxNodes);
  EXPECT_FALSE(ParseKeyValues(entries(kKeyValuesMaxNodes + 1, "b { }\n")));
}

// ---- Writing ------------------------------------------------------------------

const std::initializer_list<std::string_view> kSteamKey = {"Registry", "HKCU", "Software", "Valve", "Steam"};

// Replacing a value changes that value's token and no other byte: LF or CR LF,
// a byte-order mark, the other entries and their order all stay.
TEST(KeyValuesWriter, ReplacingChangesOnlyTheValuesBytes) {
  const std::string file = ReadFixture("registry_linux.vdf");
  // The same replacement must hold for the LF, CR LF and byte-order-mark versions of the file.
  for (const std::string& text : {file, WithCrLf(file), "\xEF\xBB\xBF"s + file}) {
    const auto before = ParseKeyValues(text);
    ASSERT_TRUE(before);
    const KeyValuesNode* old =
        FindKeyValuesPath(*before, {"Registry", "HKCU", "Software", "Valve", "Steam", "autologinuser"});
    ASSERT_NE(old, nullptr);

    const auto written = SetKeyValuesText(text, kSteamKey, "AutoLoginUser", "zhang_san");
    ASSERT_TRUE(written);
    // The expected text is everything before valueBegin, then the new value in quotes, then
    // everything from valueEnd on. This means the old token is swapped whole and nothing else
    // moves.
    EXPECT_EQ(*written, text.substr(0, old->valueBegin) + "\"zhang_san\"" + text.substr(old->valueEnd));

    const auto after = ParseKeyValues(*written);
    ASSERT_TRUE(after);
    EXPECT_EQ(FindKeyValuesPath(*after, {"Registry", "HKCU", "Software", "Valve", "Steam", "AutoLoginUser"})->value,
              "zhang_san");
  }
}

TEST(KeyValuesWriter, ReplacesUnquotedAndEveryDuplicate) {
  struct Case {
    const char* name;
    std::string text;
    std::string valueName;
    std::string expected;
  };
  const Case cases[] = {
      {"unquoted", "S { k old [$WIN32] }", "k", "S { k \"new\" [$WIN32] }"},
      {"name in another case", "S { \"AUTOLOGINUSER\"\t\t\"old\" }", "AutoLoginUser",
       "S { \"AUTOLOGINUSER\"\t\t\"new\" }"},
      {"both of two", "S { \"k\" \"a\"\n \"k\" \"b\" }", "k", "S { \"k\" \"new\"\n \"k\" \"new\" }"},
      {"only in the block named", "S { \"k\" \"a\" } T { \"k\" \"b\" }", "k",
       "S { \"k\" \"new\" } T { \"k\" \"b\" }"},
  };
  // The path "s" matches block "S". An unquoted old value is written back quoted, its condition
  // stays, the file's spelling of the name stays, every duplicate is replaced, and a same-named
  // entry in another block is untouched.
  for (const Case& c : cases) EXPECT_EQ(SetKeyValuesText(c.text, {"s"}, c.valueName, "new"), c.expected) << c.name;
}

// A missing value becomes the block's last entry, on a line of its own, in the
// indentation of the block's entries and the file's own line end.
TEST(KeyValuesWriter, AddsAMissingValueInTheBlocksLayout) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Added entries are always written as name, two tabs, value, even when the file separates with
  // spaces. Indentation is copied from the block's entries, or is one tab deeper than the block's
  // brace line when the block is empty. A closing brace that shares a line with content is moved
  // onto its own line at the block's indentation.
  const Case cases[] = {
      {"after the other entries", "\"S\"\n{\n\t\"a\"\t\t\"1\"\n}\n",
       "\"S\"\n{\n\t\"a\"\t\t\"1\"\n\t\"k\"\t\t\"v\"\n}\n"},
      {"CR LF stays CR LF", "\"S\"\r\n{\r\n\t\"a\"\t\t\"1\"\r\n}\r\n",
       "\"S\"\r\n{\r\n\t\"a\"\t\t\"1\"\r\n\t\"k\"\t\t\"v\"\r\n}\r\n"},
      {"after a nested block, at the entries' indentation",
       "\"S\"\n{\n\t\"a\"\t\t\"1\"\n\t\"b\"\n\t{\n\t\t\"c\"\t\t\"2\"\n\t}\n}\n",
       "\"S\"\n{\n\t\"a\"\t\t\"1\"\n\t\"b\"\n\t{\n\t\t\"c\"\t\t\"2\"\n\t}\n\t\"k\"\t\t\"v\"\n}\n"},
      {"spaces indentation kept", "\"S\"\n{\n    \"a\" \"1\"\n}\n",
       "\"S\"\n{\n    \"a\" \"1\"\n    \"k\"\t\t\"v\"\n}\n"},
      {"after a comment line", "\"S\"\n{\n\t\"a\" \"1\"\n\t// end\n}",
       "\"S\"\n{\n\t\"a\" \"1\"\n\t// end\n\t\"k\"\t\t\"v\"\n}"},
      {"empty indented block", "\t\"S\"\n\t{\n\t}\n", "\t\"S\"\n\t{\n\t\t\"k\"\t\t\"v\"\n\t}\n"},
      {"block on one line", "\t\"S\" { }\n", "\t\"S\" { \n\t\t\"k\"\t\t\"v\"\n\t}\n"},
      {"closing brace after an entry", "\"S\"\n{\n\t\"a\" \"1\" }\n",
       "\"S\"\n{\n\t\"a\" \"1\" \n\t\"k\"\t\t\"v\"\n}\n"},
      {"empty block", "\"S\"\n{\n}\n", "\"S\"\n{\n\t\"k\"\t\t\"v\"\n}\n"},
  };
  for (const Case& c : cases) {
    const auto written = SetKeyValuesText(c.text, {"S"}, "k", "v");
    ASSERT_TRUE(written) << c.name;
    EXPECT_EQ(*written, c.expected) << c.name;
    // Each result must also parse again, so the layout changes never produce broken text.
    EXPECT_TRUE(ParseKeyValues(*written)) << c.name;
  }
}

TEST(KeyValuesWriter, AddsAtTheTopLevel) {
  // An empty path means the root. Empty text gets an LF line end. Text that does not end in a line
  // end first gets "\n", and an existing CR LF is copied.
  EXPECT_EQ(SetKeyValuesText("", {}, "k", "v"), "\"k\"\t\t\"v\"\n");
  EXPECT_EQ(SetKeyValuesText("\"a\" \"1\"\r\n", {}, "k", "v"), "\"a\" \"1\"\r\n\"k\"\t\t\"v\"\r\n");
  EXPECT_EQ(SetKeyValuesText("\"a\" { }", {}, "k", "v"), "\"a\" { }\n\"k\"\t\t\"v\"\n");
}

TEST(KeyValuesWriter, AddsAutoLoginUserToSteamsRegistryFile) {
  // The two fixtures differ in whether the entry is present, which allows a byte-for-byte
  // comparison against the real line.
  const std::string without = ReadFixture("registry_linux_no_autologin.vdf");
  const std::string with = ReadFixture("registry_linux.vdf");
  // The line as the file with the name holds it.
  const std::string line = "\t\t\t\t\t\"AutoLoginUser\"\t\t\"player_one\"\n";
  ASSERT_NE(with.find(line), std::string::npos);
  for (const bool crlf : {false, true}) {
    const std::string text = crlf ? WithCrLf(without) : without;
    const auto written = SetKeyValuesText(text, kSteamKey, "AutoLoginUser", "player_one");
    ASSERT_TRUE(written);
    const auto root = ParseKeyValues(*written);
    ASSERT_TRUE(root);
    const KeyValuesNode* steam = FindKeyValuesPath(*root, kSteamKey);
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->children.back().name, "AutoLoginUser");
    EXPECT_EQ(steam->children.back().value, "player_one");
    // Before the Steam block's closing brace, and nothing else changed.
    const std::string added = crlf ? WithCrLf(line) : line;
    // The added line starts with five tab characters before the name's opening quote, so stepping
    // back 5 from nameBegin gives the line's start.
    const std::size_t at = steam->children.back().nameBegin - 5;
    EXPECT_EQ(written->substr(at, added.size()), added);
    // Cutting the added line back out must give the input exactly.
    EXPECT_EQ(written->substr(0, at) + written->substr(at + added.size()), text);
  }
}

TEST(KeyValuesWriter, NamesAndValuesRoundTrip) {
  // Each text holds something the writer must escape or keep as is. Because the reader turns
  // backslash-n into a line end, "\\n is not a line end" only comes back intact if the writer
  // escapes its backslash.
  const std::string texts[] = {
      "player_one",     "",          "say \"hi\"",      "C:\\Steam\\", "\\\"",
      "two\nlines\r\n", "tab\there", "{ } // [$WIN32]", "张三 😀",      "\\n is not a line end",
  };
  const std::string file = ReadFixture("registry_linux.vdf");
  for (const std::string& text : texts) {
    // "AutoLoginUser" exists and is replaced, while "NotThereYet" is missing and gets appended.
    // Both paths must round-trip.
    for (const char* name : {"AutoLoginUser", "NotThereYet"}) {
      // As a value, replaced or added...
      const auto written = SetKeyValuesText(file, kSteamKey, name, text);
      ASSERT_TRUE(written) << text;
      const auto root = ParseKeyValues(*written);
      ASSERT_TRUE(root) << text;
      const KeyValuesNode* steam = FindKeyValuesPath(*root, kSteamKey);
      EXPECT_EQ(FindKeyValuesChild(*steam, name)->value, text);
    }
    // ...and as a name.
    if (text.empty()) continue;
    const auto named = SetKeyValuesText(file, kSteamKey, text, "x");
    ASSERT_TRUE(named) << text;
    const auto root = ParseKeyValues(*named);
    ASSERT_TRUE(root) << text;
    // A new name is appended, so it is the block's last child.
    EXPECT_EQ(FindKeyValuesPath(*root, kSteamKey)->children.back().name, text);
  }
}

TEST(KeyValuesWriter, WritesNothingItCannotWriteSafely) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string_view> path;
    std::string valueName;
    std::string value;
  };
  const std::string registry = ReadFixture("registry_linux.vdf");
  const Case cases[] = {
      {"text that does not parse", registry.substr(0, registry.size() - 3), {"Registry"}, "k", "v"},
      {"block missing", registry, {"Registry", "HKCU", "Software", "Valve", "Steam", "Nowhere"}, "k", "v"},
      {"path leads to a value", registry, {"Registry", "HKCU", "Software", "Valve", "Steam", "language"}, "k", "v"},
      {"name is a block", registry, {"Registry", "HKCU", "Software", "Valve", "Steam"}, "apps", "v"},
      {"zero byte in the value", registry, {"Registry"}, "k", "a\0b"s},
      {"zero byte in the name", registry, {"Registry"}, "a\0b"s, "v"},
      {"result too large", "\"k\" \"" + std::string(steam::kFileMaxBytes - 8, 'x') + "\"", {}, "k2", "v"},
  };
  for (const Case& c : cases) EXPECT_FALSE(SetKeyValuesText(c.text, c.path, c.valueName, c.value)) << c.name;
}

}  // namespace
