#include "catalogue/account_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/login_rewrite.h"
#include "tests/support/fixtures.h"

// The tables below write the five fields that the window lists and shows; the
// offline fields have a test of their own and are left empty there.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

// At global scope, where argument-dependent lookup finds them for AccountRecord;
// static, so that no other test file's helpers collide with them.
static bool operator==(const AccountRecord& a, const AccountRecord& b) {
  return a.AccountName == b.AccountName && a.PersonaName == b.PersonaName &&
         a.RememberPassword == b.RememberPassword && a.mostrecent == b.mostrecent && a.Timestamp == b.Timestamp;
}

static void PrintTo(const AccountRecord& r, std::ostream* os) {
  *os << "{" << r.AccountName << ", " << r.PersonaName << ", " << r.RememberPassword << ", " << r.mostrecent << ", "
      << r.Timestamp << ", " << r.WantsOfflineMode << ", " << r.SkipOfflineModeWarning << "}";
}

namespace {

using Table = std::vector<AccountRecord>;

using test_support::ReadFixture;

TEST(AccountTable, LoadsEveryLayoutSteamHasWritten) {
  struct Case {
    const char* fixture;
    Table records;
  };
  const Case cases[] = {
      {"loginusers_two_accounts.vdf",
       {{"player_one", "One?", "1", "1", "1700000000", "", ""},
        {"player_two", "Two", "1", "0", "1690000000", "", ""}}},
      {"loginusers_legacy_mostrecent.vdf",
       {{"alpha_legacy", "Alpha", "1", "0", "1600000000", "", ""},
        {"bravo_legacy", "Bravo", "1", "1", "1700000000", "", ""},
        {"charlie_legacy", "Charlie", "0", "0", "1500000000", "", ""}}},
      {"loginusers_2024_mostrecent.vdf",
       {{"player_one", "One", "1", "0", "1690000000", "", ""},
        {"zhang_san", "张三", "1", "1", "1700000000", "", ""},
        {"player_three", "Three", "1", "0", "1710000000", "", ""}}},
      {"loginusers_2026_autologin.vdf",
       {{"delta_2026", "Delta", "1", "0", "1780000000", "", ""},
        {"echo_2026", "Echo", "1", "1", "1790000000", "", ""},
        {"foxtrot_2026", "Foxtrot", "0", "0", "1770000000", "", ""}}},
      {"loginusers_escapes.vdf",
       {{"escape_slash", "C:\\Games\\Steam", "1", "1", "1700000000", "", ""},
        {"escape_quote", "Say hi now", "1", "0", "1700000001", "", ""}}},
      {"loginusers_persona_unicode.vdf",
       {{"chinese_name", "玩家一号", "1", "1", "1700000000", "", ""},
        {"trail_bytes", "禱[礫]祘{皚}碼礎", "1", "0", "1700000000", "", ""},
        {"emoji_name", "Ace😀Player", "1", "0", "1700000000", "", ""}}},
      // Every name exactly as Steam stores it: Hangul, beyond the BMP, emoji,
      // '?' in a persona and in an account name.
      {"loginusers_exact_names.vdf",
       {{"kim_minjun", "김민준", "1", "0", "1700000000", "", ""},
        {"who?", "𠮷野家", "1", "1", "1718000000", "", ""},
        {"ace_pro", "Ace😀Pro?", "1", "0", "1700000000", "", ""},
        {"Ünïcödé ß", "Who?", "1", "0", "1700000000", "", ""}}},
  };
  for (const Case& c : cases) {
    const std::string file = ReadFixture(c.fixture);
    ASSERT_FALSE(file.empty()) << c.fixture;
    Table table;
    ASSERT_TRUE(BuildAccountTable(RewriteLoginUsers(file), table)) << c.fixture;
    EXPECT_EQ(table, c.records) << c.fixture;
  }
}

TEST(AccountTable, UnparsableFilesLeaveTheTableAsItWas) {
  for (const char* fixture : {"loginusers_crlf.vdf", "loginusers_spaces_unparsable.vdf"}) {
    const std::string file = ReadFixture(fixture);
    ASSERT_FALSE(file.empty()) << fixture;
    Table table = {{"kept", "", "", "", "", "", ""}};
    EXPECT_FALSE(BuildAccountTable(RewriteLoginUsers(file), table)) << fixture;
    EXPECT_EQ(table, (Table{{"kept", "", "", "", "", "", ""}})) << fixture;
  }
}

TEST(AccountTable, FieldRules) {
  struct Case {
    const char* name;
    std::string json;
    Table records;
  };
  const Case cases[] = {
      {"empty text", "", {}},
      {"no accounts", "\n{\n}\n", {}},
      {"missing persona name",
       R"({"1":{"AccountName":"a","RememberPassword":"1","mostrecent":"1","Timestamp":"5"}})",
       {{"a", "", "1", "1", "5", "", ""}}},
      {"remember password 0 is still a record",
       R"({"1":{"AccountName":"a","RememberPassword":"0"}})",
       {{"a", "", "0", "", "", "", ""}}},
      {"non-string values",
       R"({"1":{"AccountName":7,"PersonaName":null,"RememberPassword":true,"Timestamp":{}}})",
       {{"", "", "", "", "", "", ""}}},
      {"account that is no object",
       R"({"1":"text","2":[1]})",
       {{"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}}},
      {"every quote removed",
       R"({"1":{"PersonaName":"\"a\"b\"","AccountName":"\"\""}})",
       {{"", "ab", "", "", "", "", ""}}},
      {"quote after a character beyond ascii",
       "{\"1\":{\"PersonaName\":\"禱\\\"x?\"}}",
       {{"", "禱x?", "", "", "", "", ""}}},
      {"\\u kept", R"({"1":{"PersonaName":"\u0022ok"}})", {{"", "\\u0022ok", "", "", "", "", ""}}},
      {"values kept as written",
       R"({"1":{"AccountName":" a ","RememberPassword":"01","Timestamp":"-1x"}})",
       {{" a ", "", "01", "", "-1x", "", ""}}},
      {"field names in any case",
       R"({"1":{"ACCOUNTNAME":"a","personaname":"p","rememberPassword":"1","MostRecent":"1","TIMESTAMP":"9"}})",
       {{"a", "p", "1", "1", "9", "", ""}}},
      {"last spelling in the text wins",
       R"({"1":{"mostrecent":"0","MostRecent":"1"},"2":{"MostRecent":"1","mostrecent":"0"}})",
       {{"", "", "", "1", "", "", ""}, {"", "", "", "0", "", "", ""}}},
      {"AutoLogin stands in for a missing mostrecent",
       R"({"1":{"AutoLogin":"1"},"2":{"autologin":"0"}})",
       {{"", "", "", "1", "", "", ""}, {"", "", "", "0", "", "", ""}}},
      {"mostrecent in any case beats AutoLogin",
       R"({"1":{"AutoLogin":"1","MOSTRECENT":"0"},"2":{"AutoLogin":"1","mostrecent":5}})",
       {{"", "", "", "0", "", "", ""}, {"", "", "", "", "", "", ""}}},
      // A key is read as a whole, whatever it holds: the fields come from its
      // own object, never from one its name would lead to.
      {"dotted key",
       R"({"a.b":{"AccountName":"x","AutoLogin":"1"},"a":{"b":{"AccountName":"y"}}})",
       {{"x", "", "", "1", "", "", ""}, {"", "", "", "", "", "", ""}}},
      {"dotted key with nothing of that name",
       R"({"7.1":{"AccountName":"x","AutoLogin":"1"}})",
       {{"x", "", "", "1", "", "", ""}}},
      {"same key twice: first position, second values",
       R"({"1":{"AccountName":"old"},"2":{"AccountName":"two"},"1":{"AccountName":"new"}})",
       {{"new", "", "", "", "", "", ""}, {"two", "", "", "", "", "", ""}}},
      {"empty key", R"({"":{"AccountName":"blank"}})", {{"blank", "", "", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    Table table;
    ASSERT_TRUE(BuildAccountTable(c.json, table)) << c.name;
    EXPECT_EQ(table, c.records) << c.name;
  }
}

// The two fields that say whether Steam asks to start offline, in the layouts
// that have them and in any case; missing ones stay empty.
TEST(AccountTable, OfflineFields) {
  struct Case {
    const char* name;
    std::string json;
    std::string wants, skip;
  };
  const Case cases[] = {
      {"both", R"({"1":{"WantsOfflineMode":"1","SkipOfflineModeWarning":"0"}})", "1", "0"},
      {"any case", R"({"1":{"wantsofflinemode":"1","SKIPOFFLINEMODEWARNING":"1"}})", "1", "1"},
      {"missing", R"({"1":{"AccountName":"a"}})", "", ""},
      {"not text", R"({"1":{"WantsOfflineMode":1,"SkipOfflineModeWarning":{}}})", "", ""},
  };
  for (const Case& c : cases) {
    Table table;
    ASSERT_TRUE(BuildAccountTable(c.json, table)) << c.name;
    ASSERT_EQ(table.size(), 1u) << c.name;
    EXPECT_EQ(table[0].WantsOfflineMode, c.wants) << c.name;
    EXPECT_EQ(table[0].SkipOfflineModeWarning, c.skip) << c.name;
  }
  Table fromFile;
  ASSERT_TRUE(BuildAccountTable(RewriteLoginUsers(ReadFixture("loginusers_2024_mostrecent.vdf")), fromFile));
  ASSERT_EQ(fromFile.size(), 3u);
  EXPECT_EQ(fromFile[1].WantsOfflineMode, "0");
  EXPECT_EQ(fromFile[1].SkipOfflineModeWarning, "0");
}

TEST(AccountTable, AppendsToWhatIsThere) {
  Table table = {{"first", "", "", "", "", "", ""}};
  ASSERT_TRUE(BuildAccountTable(R"({"1":{"AccountName":"second"}})", table));
  EXPECT_EQ(table, (Table{{"first", "", "", "", "", "", ""}, {"second", "", "", "", "", "", ""}}));
}

}  // namespace
