// The command line: the account option in first place only, and every other
// argument handed on to Steam untouched, in both editions' forms of text.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
  const char* name;
  std::vector<std::u16string> arguments;
  bool switchToAccount;
  std::u16string accountName;
  std::vector<std::u16string> steamArguments;
};

TEST(CommandLine, AccountOptionOnlyInFirstPlace) {
  const CommandLineCase cases[] = {
      {"no arguments: the window", {}, false, u"", {}},
      {"plain pass-through", {u"-silent", u"-applaunch", u"440"}, false, u"", {u"-silent", u"-applaunch", u"440"}},
      {"option and name", {u"--account", u"player_one"}, true, u"player_one", {}},
      {"the = form", {u"--account=player_one"}, true, u"player_one", {}},
      {"trailing arguments kept exactly",
       {u"--account", u"player_one", u"-applaunch", u"440", u"", u"a \"b\" c", u"--account"},
       true,
       u"player_one",
       {u"-applaunch", u"440", u"", u"a \"b\" c", u"--account"}},
      {"trailing arguments after the = form",
       {u"--account=p", u"-applaunch", u"440"},
       true,
       u"p",
       {u"-applaunch", u"440"}},
      {"name with blanks and letters beyond ASCII",
       {u"--account", u" Jürgen 张三 ゲーム\U0001F600 "},
       true,
       u" Jürgen 张三 ゲーム\U0001F600 ",
       {}},
      {"= form keeps what follows the first =", {u"--account==a=b"}, true, u"=a=b", {}},
      {"name that looks like an option", {u"--account", u"-applaunch", u"440"}, true, u"-applaunch", {u"440"}},
      {"no name after the option", {u"--account"}, true, u"", {}},
      {"empty name", {u"--account", u"", u"-applaunch", u"440"}, true, u"", {u"-applaunch", u"440"}},
      {"empty = form", {u"--account=", u"-silent"}, true, u"", {u"-silent"}},
      {"later in the line: passed through",
       {u"-silent", u"--account", u"player_one"},
       false,
       u"",
       {u"-silent", u"--account", u"player_one"}},
      {"other spellings are Steam's", {u"--ACCOUNT", u"x"}, false, u"", {u"--ACCOUNT", u"x"}},
      {"longer word is Steam's", {u"--accounts=x"}, false, u"", {u"--accounts=x"}},
      {"single dash is Steam's", {u"-account", u"x"}, false, u"", {u"-account", u"x"}},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine<std::u16string> line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.switchToAccount, c.switchToAccount);
    EXPECT_TRUE(line.accountName == c.accountName);
    EXPECT_TRUE(line.steamArguments == c.steamArguments);
  }
}

// Linux reads argv's bytes as they are: no decoding, so a name that is not
// UTF-8 still reaches Steam unchanged.
TEST(CommandLine, LinuxBytesTakenAsTheyAre) {
  const std::vector<std::string> arguments = {"--account=J\xC3\xBCrgen \xFF", "-applaunch", "440"};
  const CommandLine<std::string> line = ReadCommandLine(arguments);
  EXPECT_TRUE(line.switchToAccount);
  EXPECT_EQ(line.accountName, "J\xC3\xBCrgen \xFF");
  EXPECT_EQ(line.steamArguments, (std::vector<std::string>{"-applaunch", "440"}));
  EXPECT_FALSE(ReadCommandLine(std::vector<std::string>{"x", "--account", "y"}).switchToAccount);
}

}  // namespace
