#include "catalogue/account_table.h"

#include <algorithm>

#include "catalogue/json_document.h"

namespace {

// Steam's own reader ignores the letter case of keys, and its writers have used
// both `mostrecent` and `MostRecent`; so each field is looked up ignoring ASCII
// case. Every '"' is dropped from the value.
// `path` is scratch space, reused from field to field.
bool TakeField(const JsonDocument& document, const std::string& key, std::string_view field, std::string& path,
               std::string& out) {
  path.assign(key).append(1, '.').append(field);
  std::string text;
  const bool found = document.FindTextIgnoringCase(path, text);
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  out = std::move(text);
  return found;
}

}  // namespace

bool BuildAccountTable(std::string_view loginJson, AccountTable& table) {
  JsonDocument document;
  if (!document.Parse(loginJson)) return false;
  const std::vector<std::string> keys = document.MemberNames({});
  table.reserve(table.size() + keys.size());
  std::string path;
  for (const std::string& key : keys) {
    // Keys are joined into paths as they are: a key holding '.' splits there and
    // finds nothing, leaving every field empty.
    AccountRecord record;
    TakeField(document, key, "AccountName", path, record.AccountName);
    TakeField(document, key, "PersonaName", path, record.PersonaName);
    TakeField(document, key, "RememberPassword", path, record.RememberPassword);
    // Steam since mid-2026 writes no MostRecent: the account that logs in by itself
    // carries AutoLogin "1" instead.
    if (!TakeField(document, key, "mostrecent", path, record.mostrecent))
      TakeField(document, key, "AutoLogin", path, record.mostrecent);
    TakeField(document, key, "Timestamp", path, record.Timestamp);
    table.push_back(std::move(record));
  }
  return true;
}
