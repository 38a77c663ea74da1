#include "catalogue/login_rewrite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(LoginRewrite, TwoAccountFileBecomesJson) {
  const std::string file =
      "\"users\"\n"
      "{\n"
      "\t\"1001\"\n"
      "\t{\n"
      "\t\t\"AccountName\"\t\t\"player_one\"\n"
      "\t\t\"PersonaName\"\t\t\"One?\"\n"
      "\t\t\"RememberPassword\"\t\t\"1\"\n"
      "\t\t\"mostrecent\"\t\t\"1\"\n"
      "\t\t\"Timestamp\"\t\t\"1700000000\"\n"
      "\t}\n"
      "\t\"1002\"\n"
      "\t{\n"
      "\t\t\"AccountName\"\t\t\"player_two\"\n"
      "\t\t\"Timestamp\"\t\t\"1690000000\"\n"
      "\t}\n"
      "}\n";
  const std::string json =
      "\n"
      "{\n"
      "\t\"1001\":\n"
      "\t{\n"
      "\t\t\"AccountName\":\t\t\"player_one\",\n"
      "\t\t\"PersonaName\":\t\t\"One\",\n"
      "\t\t\"RememberPassword\":\t\t\"1\",\n"
      "\t\t\"mostrecent\":\t\t\"1\",\n"
      "\t\t\"Timestamp\":\t\t\"1700000000\"\n"
      "\t},\n"
      "\t\"1002\":\n"
      "\t{\n"
      "\t\t\"AccountName\":\t\t\"player_two\",\n"
      "\t\t\"Timestamp\":\t\t\"1690000000\"\n"
      "\t}\n"
      "}\n";
  EXPECT_EQ(RewriteLoginUsers(file), json);
}

TEST(LoginRewrite, EdgeCases) {
  struct Case {
    const char* name;
    std::string file;
    std::string json;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"zero byte first", "\0\"users\"\n{\n}\n"s, ""},
      {"zero byte ends the text", "\"users\"\n{\0\n}\n"s, "\n{"},
      {"question marks anywhere", "\t\t\"Who?\"\t\t\"?a?b?\"", "\t\t\"Who\":\t\t\"ab\""},
      // '?' goes last: "us?ers" escapes the "users" step and comes out as "users".
      {"question mark hides users", "\"us?ers\"", "\"users\""},
      {"users as a value", "\t\t\"PersonaName\"\t\t\"users\"\n\t\t\"Timestamp\"\t\t\"1\"\n",
       "\t\t\"PersonaName\":\t\t,\n\t\t\"Timestamp\":\t\t\"1\"\n"},
      // CR stands between quote or brace and LF: only the key-value colons, the
      // removal of "users" and of '?' apply; CR bytes pass unchanged.
      {"crlf",
       "\"users\"\r\n{\r\n\t\"1\"\r\n\t{\r\n\t\t\"A\"\t\t\"x?\"\r\n\t\t\"B\"\t\t\"y\"\r\n\t}\r\n\t\"2\"\r\n\t{\r\n\t}\r\n}\r\n",
       "\r\n{\r\n\t\"1\"\r\n\t{\r\n\t\t\"A\":\t\t\"x\"\r\n\t\t\"B\":\t\t\"y\"\r\n\t}\r\n\t\"2\"\r\n\t{\r\n\t}\r\n}\r\n"},
      {"spaces instead of tabs", "\"users\"\n{\n  \"1\"\n  {\n    \"A\"    \"x\"\n  }\n}\n",
       "\n{\n  \"1\"\n  {\n    \"A\"    \"x\"\n  }\n}\n"},
      {"byte-order mark dropped with the question marks", "\xEF\xBB\xBF\"users\"\n{\n}\n", "\n{\n}\n"},
      {"invalid utf-8 dropped", "\"a\xFF\xC3(b\"", "\"a(b\""},
      {"chinese persona name", "\t\t\"PersonaName\"\t\t\"\xE5\xBC\xA0\xE4\xB8\x89\"\n\t}",
       "\t\t\"PersonaName\":\t\t\"\xD5\xC5\xC8\xFD\"\n\t}"},
      {"emoji dropped, rest kept", "\"Ace\xF0\x9F\x98\x80Player\"", "\"AcePlayer\""},
      // Trail bytes '\' and '}' appear only after the conversion: no step sees them.
      {"gbk trail bytes", "\"\xE7\xA6\xB1\xE7\x9A\x9A\"\n\t}\n\t\"", "\"\xB6\x5C\xB0\x7D\"\n\t},\n\t\""},
      {"last field and last account get no comma", "\"v\"\n\t}\n}\n", "\"v\"\n\t}\n}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewriteLoginUsers(c.file), c.json) << c.name;
}

}  // namespace
