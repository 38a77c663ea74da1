// Whether a switch will land, from small local.vdf, config.vdf and
// loginusers.vdf texts: the key forms, each reason, reasons together, and
// every kind of file that gives no verdict.
#include "switching/switch_check.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "catalogue/crc32.h"
#include "tests/support/fixtures.h"

namespace {

// CRC-32 of "player_231" is 003accc5: two leading zeros.
constexpr char kZeroLedName[] = "player_231";

TEST(SwitchCheck, Crc32IsZlibs) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the standard check value
  EXPECT_EQ(Crc32("username"), 0xF85E0677u);
  EXPECT_EQ(Crc32("\xE5\xBC\xA0\xFF"), 0x8FA43A06u);  // bytes beyond ASCII, as they are
}

TEST(SwitchCheck, ConnectCacheKeyForms) {
  struct Case {
    const char* name;
    bool padded;
    const char* key;
  };
  const Case cases[] = {
      {"username", false, "f85e06771"},  {"username", true, "f85e06771"},
      {"UserName", false, "f85e06771"},  // the name is lower-cased first
      {kZeroLedName, false, "3accc51"},  {kZeroLedName, true, "003accc51"},
      {"PLAYER_231", true, "003accc51"}, {"", false, "01"},
      {"", true, "000000001"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConnectCacheKey(c.name, c.padded), c.key) << c.name << " " << c.padded;
}

// local.vdf as Steam writes it, with these keys in ConnectCache.
std::string LocalVdf(std::initializer_list<const char*> keys) {
  std::string text =
      "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n\t\t\t{\n"
      "\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n";
  for (const char* key : keys)
    text += std::string("\t\t\t\t\t\"") + key + "\"\t\t\"01000000d08c9ddf0115d1118c7a\"\n";
  text += "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
  return text;
}

// Blocks named "a" nested `depth` deep.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "a { ";
  for (int i = 0; i < depth; ++i) text += "} ";
  return text;
}

TEST(SwitchCheck, SavedSignIn) {
  struct Case {
    const char* what;
    std::string localVdf;
    const char* account;
    SavedSignIn verdict;
  };
  const Case cases[] = {
      {"key without leading zeros", LocalVdf({"a792bb891", "f85e06771"}), "username", SavedSignIn::Saved},
      {"padded key", LocalVdf({"003accc51"}), kZeroLedName, SavedSignIn::Saved},
      {"unpadded key", LocalVdf({"3accc51"}), kZeroLedName, SavedSignIn::Saved},
      {"upper-case account name", LocalVdf({"f85e06771"}), "UserName", SavedSignIn::Saved},
      {"upper-case hex", LocalVdf({"F85E06771"}), "username", SavedSignIn::Saved},
      {"other accounts only", LocalVdf({"a792bb891", "74dc7d21"}), "username", SavedSignIn::Missing},
      {"crc without the 1", LocalVdf({"f85e0677"}), "username", SavedSignIn::Missing},
      {"partly padded is no form", LocalVdf({"03accc51"}), kZeroLedName, SavedSignIn::Missing},
      {"crlf, byte-order mark, comments, unquoted names",
       "\xEF\xBB\xBF// written by Steam\r\nmachineuserconfigstore\r\n{\r\n software { valve { steam {\r\n"
       "  connectcache { f85e06771 \"x\" } } } }\r\n}\r\n",
       "username", SavedSignIn::Saved},
      {"no file", "", "username", SavedSignIn::Unknown},
      {"empty ConnectCache", LocalVdf({}), "username", SavedSignIn::Unknown},
      {"no ConnectCache",
       "\"MachineUserConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"Other\" \"1\" } } } }", "username",
       SavedSignIn::Unknown},
      {"ConnectCache is a value",
       "\"MachineUserConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"ConnectCache\" \"f85e06771\" } } } }",
       "username", SavedSignIn::Unknown},
      {"ConnectCache elsewhere",
       "\"MachineUserConfigStore\" { \"Software\" { \"Steam\" { \"ConnectCache\" { \"1\" \"x\" } } } }", "username",
       SavedSignIn::Unknown},
      {"truncated", LocalVdf({"a792bb891"}).substr(0, 120), "username", SavedSignIn::Unknown},
      {"a brace too many", LocalVdf({"a792bb891"}) + "}\n", "username", SavedSignIn::Unknown},
      {"unterminated quote", "\"MachineUserConfigStore\" { \"Software", "username", SavedSignIn::Unknown},
      {"binary bytes", std::string("\x00\x01\x02\xFF{{", 6), "username", SavedSignIn::Unknown},
      {"nested beyond the reader's depth", Nested(200), "username", SavedSignIn::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(FindSavedSignIn(c.localVdf, c.account), c.verdict) << c.what;
}

TEST(SwitchCheck, AccountPicker) {
  struct Case {
    const char* what;
    std::string configVdf;
    bool shown;
  };
  const Case cases[] = {
      {"at WebStorage, Auth",
       "\"InstallConfigStore\"\n{\n\t\"Software\"\n\t{\n\t}\n\t\"WebStorage\"\n\t{\n\t\t\"Auth\"\n\t\t{\n"
       "\t\t\t\"AlwaysShowUserChooser\"\t\t\"1\"\n\t\t}\n\t}\n}\n",
       true},
      {"right below the root", "\"InstallConfigStore\" { \"AlwaysShowUserChooser\" \"1\" }", true},
      {"deep elsewhere, any case",
       "installconfigstore { Software { Valve { Steam { alwaysshowuserchooser \"1\" } } } }", true},
      {"one of several, the others off",
       "\"InstallConfigStore\" { \"A\" { \"AlwaysShowUserChooser\" \"0\" } \"B\" { \"AlwaysShowUserChooser\" \"1\" } }",
       true},
      {"off", "\"InstallConfigStore\" { \"WebStorage\" { \"Auth\" { \"AlwaysShowUserChooser\" \"0\" } } }", false},
      {"not exactly 1", "\"InstallConfigStore\" { \"AlwaysShowUserChooser\" \"1 \" }", false},
      {"a block of that name", "\"InstallConfigStore\" { \"AlwaysShowUserChooser\" { \"1\" \"1\" } }", false},
      {"outside InstallConfigStore", "\"Other\" { \"AlwaysShowUserChooser\" \"1\" }", false},
      {"missing", "\"InstallConfigStore\" { \"Software\" { } }", false},
      {"no file", "", false},
      {"truncated", "\"InstallConfigStore\" { \"AlwaysShowUserChooser\" \"1\"", false},
      {"unbalanced", "\"InstallConfigStore\" { \"AlwaysShowUserChooser\" \"1\" } }", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowsAccountPicker(c.configVdf), c.shown) << c.what;
}

// loginusers.vdf in Steam's layout (one TAB per level, two between name and
// value, LF), with these accounts and their two offline values (null: none).
struct Login {
  const char* name;
  const char* wantsOffline;
  const char* skipWarning;
};
std::string LoginUsers(std::initializer_list<Login> accounts) {
  std::string text = "\"users\"\n{\n";
  int id = 1;
  for (const Login& account : accounts) {
    text += "\t\"7656119800000000" + std::to_string(id++) + "\"\n\t{\n";
    text += std::string("\t\t\"AccountName\"\t\t\"") + account.name + "\"\n";
    text += "\t\t\"RememberPassword\"\t\t\"1\"\n";
    if (account.wantsOffline) text += std::string("\t\t\"WantsOfflineMode\"\t\t\"") + account.wantsOffline + "\"\n";
    if (account.skipWarning)
      text += std::string("\t\t\"SkipOfflineModeWarning\"\t\t\"") + account.skipWarning + "\"\n";
    text += "\t\t\"MostRecent\"\t\t\"1\"\n\t}\n";
  }
  return text + "}\n";
}
std::string LoginUsers(const char* name, const char* wantsOffline, const char* skipWarning) {
  return LoginUsers({{name, wantsOffline, skipWarning}});
}

// The text up to where `mark` begins.
std::string Cut(const std::string& text, const char* mark) { return text.substr(0, text.find(mark)); }

TEST(SwitchCheck, OfflineQuestion) {
  struct Case {
    const char* what;
    std::string loginUsers;
    bool asked;
  };
  const Case cases[] = {
      {"offline, warning kept", LoginUsers("username", "1", "0"), true},
      {"offline, no warning field", LoginUsers("username", "1", nullptr), true},
      {"offline, warning skipped", LoginUsers("username", "1", "1"), false},
      {"online", LoginUsers("username", "0", "0"), false},
      {"no offline field", LoginUsers("username", nullptr, nullptr), false},
      {"another account offline", LoginUsers("someone", "1", "0"), false},
      {"the name in another case is another account", LoginUsers("UserName", "1", "0"), false},
      {"the last record of the name counts: online", LoginUsers({{"username", "1", "0"}, {"username", "0", "0"}}),
       false},
      {"the last record of the name counts: offline",
       LoginUsers({{"username", "0", "0"}, {"other", "0", "0"}, {"username", "1", "0"}}), true},
      {"no file", "", false},
      {"cut short after the offline value", Cut(LoginUsers("username", "1", "0"), "\t\t\"SkipOffline"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(AsksOfflineQuestion(c.loginUsers, "username"), c.asked) << c.what;
}

TEST(SwitchCheck, ReasonsTogether) {
  const std::string saved = LocalVdf({"f85e06771"});
  const std::string others = LocalVdf({"a792bb891"});
  const std::string picker =
      "\"InstallConfigStore\" { \"WebStorage\" { \"Auth\" { \"AlwaysShowUserChooser\" \"1\" } } }";
  const std::string noPicker = "\"InstallConfigStore\" { }";
  const std::string offline = LoginUsers("username", "1", "0");
  const std::string online = LoginUsers("username", "0", "0");
  struct Case {
    const char* what;
    SteamFilesForCheck files;
    SwitchReasons reasons;
  };
  const Case cases[] = {
      {"all pass", {saved, noPicker, online}, {}},
      {"no files", {}, {}},
      {"password", {others, noPicker, online}, {.needsPassword = true}},
      {"picker", {saved, picker, online}, {.showsPicker = true}},
      {"offline", {saved, noPicker, offline}, {.asksOffline = true}},
      {"all three", {others, picker, offline}, {.needsPassword = true, .showsPicker = true, .asksOffline = true}},
      {"unknown sign-in with the picker", {"{", picker, online}, {.showsPicker = true}},
  };
  for (const Case& c : cases) {
    const SwitchReasons reasons = CheckSwitch(c.files, "username");
    EXPECT_EQ(reasons, c.reasons) << c.what;
    EXPECT_EQ(reasons.Any(), c.reasons.needsPassword || c.reasons.showsPicker || c.reasons.asksOffline) << c.what;
  }
}

using test_support::ReadFixture;

// The KeyValues reader's Steam-shaped fixtures, read as the check reads them.
TEST(SwitchCheck, SteamShapedFiles) {
  const std::string local = ReadFixture("local_connectcache.vdf");
  ASSERT_FALSE(local.empty());
  EXPECT_EQ(FindSavedSignIn(local, "username"), SavedSignIn::Saved);
  EXPECT_EQ(FindSavedSignIn(local, "zhang_san"), SavedSignIn::Saved);
  EXPECT_EQ(FindSavedSignIn(local, "player_one"), SavedSignIn::Saved);  // 074dc7d2 written without its zero
  EXPECT_EQ(FindSavedSignIn(local, "player_two"), SavedSignIn::Missing);
  const std::string config = ReadFixture("config_user_chooser.vdf");
  ASSERT_FALSE(config.empty());
  EXPECT_TRUE(ShowsAccountPicker(config));
}

}  // namespace
