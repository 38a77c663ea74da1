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
      "\t\t\"PersonaName\":\t\t\"One?\",\n"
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
      {"question marks kept", "\t\t\"Who?\"\t\t\"?a?b?\"", "\t\t\"Who?\":\t\t\"?a?b?\""},
      {"question mark is no part of users", "\"us?ers\"", "\"us?ers\""},
      {"users as a value", "\t\t\"PersonaName\"\t\t\"users\"\n\t\t\"Timestamp\"\t\t\"1\"\n",
       "\t\t\"PersonaName\":\t\t,\n\t\t\"Timestamp\":\t\t\"1\"\n"},
      // CR stands between quote or brace and LF: only the key-value colons and
      // the removal of "users" apply; CR bytes pass unchanged.
      {"crlf",
       "\"users\"\r\n{\r\n\t\"1\"\r\n\t{\r\n\t\t\"A\"\t\t\"x?\"\r\n\t\t\"B\"\t\t\"y\"\r\n\t}\r\n\t\"2\"\r\n\t{\r\n\t}\r\n}\r\n",
       "\r\n{\r\n\t\"1\"\r\n\t{\r\n\t\t\"A\":\t\t\"x?\"\r\n\t\t\"B\":\t\t\"y\"\r\n\t}\r\n\t\"2\"\r\n\t{\r\n\t}\r\n}\r\n"},
      {"spaces instead of tabs", "\"users\"\n{\n  \"1\"\n  {\n    \"A\"    \"x\"\n  }\n}\n",
       "\n{\n  \"1\"\n  {\n    \"A\"    \"x\"\n  }\n}\n"},
      {"byte-order mark in front dropped", "\xEF\xBB\xBF\"users\"\n{\n}\n", "\n{\n}\n"},
      {"byte-order mark elsewhere kept", "\"a\xEF\xBB\xBF\"", "\"a\xEF\xBB\xBF\""},
      // As Windows' decoder reads it: one U+FFFD per maximal ill-formed part.
      {"invalid utf-8 becomes U+FFFD", "\"a\xFF\xC3(b\"", "\"a\xEF\xBF\xBD\xEF\xBF\xBD(b\""},
      {"chinese persona name", "\t\t\"PersonaName\"\t\t\"张三\"\n\t}", "\t\t\"PersonaName\":\t\t\"张三\"\n\t}"},
      // Names in any script come out exactly, in UTF-8, '?' and all.
      {"hangul", "\"김민준\"\t\t\"x\"", "\"김민준\":\t\t\"x\""},
      {"latin with diacritics", "\"Ünïcödé ß\"\n\t}", "\"Ünïcödé ß\"\n\t}"},
      {"beyond the bmp", "\"𠮷野家\"\n\t\t", "\"𠮷野家\",\n\t\t"},
      {"emoji and question mark", "\"Ace😀Pro?\"\n\t}\n\t\"", "\"Ace😀Pro?\"\n\t},\n\t\""},
      {"account who?", "\t\t\"AccountName\"\t\t\"who?\"\n", "\t\t\"AccountName\":\t\t\"who?\"\n"},
      // Characters whose GBK form holds the bytes '\' and '}' (禱, 皚) are plain
      // UTF-8 bytes beyond ASCII here.
      {"no ascii byte inside a character", "\"禱皚\"\n\t}\n\t\"", "\"禱皚\"\n\t},\n\t\""},
      {"last field and last account get no comma", "\"v\"\n\t}\n}\n", "\"v\"\n\t}\n}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewriteLoginUsers(c.file), c.json) << c.name;
}

}  // namespace
