// Login-file bytes through the whole load: rewrite, reader, table. The first
// input byte picks whether the rest is also fed to the reader directly, so the
// reader meets texts the rewrite would never produce (deep nesting, stray GBK
// lead bytes before quotes and backslashes, odd escapes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/account_table.h"
#include "catalogue/gbk_text.h"
#include "catalogue/json_document.h"
#include "catalogue/login_rewrite.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckTable(const AccountTable& table) {
  for (const AccountRecord& record : table) {
    for (const std::string* field : {&record.AccountName, &record.PersonaName, &record.RememberPassword,
                                     &record.mostrecent, &record.Timestamp}) {
      // No single-byte '"' may survive in a field.
      for (std::size_t pos = 0; pos < field->size(); pos += GbkCharLength(*field, pos))
        Check(GbkCharLength(*field, pos) == 2 || (*field)[pos] != '"');
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string json = RewriteLoginUsers(bytes);
  for (std::size_t pos = 0; pos < json.size(); pos += GbkCharLength(json, pos))
    Check(GbkCharLength(json, pos) == 2 || json[pos] != '?');
  AccountTable table;
  if (BuildAccountTable(json, table)) CheckTable(table);

  if (size > 0 && (data[0] & 1) != 0) {
    const std::string_view raw = bytes.substr(1);
    JsonDocument document;
    if (document.Parse(raw)) {
      for (const std::string& key : document.MemberNames({})) {
        (void)document.GetText(key);
        for (const std::string& field : document.MemberNames(key)) (void)document.GetText(key + "." + field);
      }
      AccountTable direct;
      Check(BuildAccountTable(raw, direct));
      CheckTable(direct);
    } else {
      Check(document.MemberNames({}).empty());
    }
  }
  return 0;
}
