#include "catalogue/account_table.h"

#include <algorithm>

#include "catalogue/json_document.h"

namespace {

// Steam's own reader ignores the letter case of keys, and its writers have used
// both `mostrecent` and `MostRecent`; so each field is looked up ignoring ASCII
// case. Every '"' is dropped from the value.
bool TakeField(const JsonObject& fields, std::string_view name, std::string& out) {
  std::string_view text;
  const bool found = fields.FindTextIgnoringCase(name, text);
  out.assign(text);
  out.erase(std::remove(out.begin(), out.end(), '"'), out.end());
  return found;
}

}  // namespace

bool BuildAccountTable(std::string_view loginJson, AccountTable& table) {
  JsonDocument document;
  if (!document.Parse(loginJson)) return false;
  const JsonObject accounts = document.Root();
  table.reserve(table.size() + accounts.Size());
  // Each account's fields are read from its own object, whatever its key holds
  // ('.' included); an account that is no object has every field empty.
  for (const JsonMember account : accounts) {
    const JsonObject fields = account.value.Object();
    AccountRecord record;
    TakeField(fields, "AccountName", record.AccountName);
    TakeField(fields, "PersonaName", record.PersonaName);
    TakeField(fields, "RememberPassword", record.RememberPassword);
    // Steam since mid-2026 writes no MostRecent: the account that logs in by itself
    // carries AutoLogin "1" instead.
    if (!TakeField(fields, "mostrecent", record.mostrecent)) TakeField(fields, "AutoLogin", record.mostrecent);
    TakeField(fields, "Timestamp", record.Timestamp);
    TakeField(fields, "WantsOfflineMode", record.WantsOfflineMode);
    TakeField(fields, "SkipOfflineModeWarning", record.SkipOfflineModeWarning);
    table.push_back(std::move(record));
  }
  return true;
}
