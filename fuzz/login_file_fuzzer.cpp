// Login-file bytes through the whole load: rewrite, reader, table. The first
// input byte picks whether the rest is also fed to the reader directly, so the
// reader meets texts the rewrite would never produce (deep nesting, bytes that
// are no UTF-8 before quotes and backslashes, odd escapes).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/account_table.h"
#include "catalogue/json_document.h"
#include "catalogue/login_rewrite.h"
#include "catalogue/utf8_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// No '"' survives in a field; from the rewrite's text every field is also
// well-formed UTF-8, so that it crosses into UTF-16 and back unchanged.
void CheckTable(const AccountTable& table, bool wellFormed) {
  for (const AccountRecord& record : table) {
    for (const std::string* field : {&record.AccountName, &record.PersonaName, &record.RememberPassword,
                                     &record.mostrecent, &record.Timestamp}) {
      Check(field->find('"') == std::string::npos);
      if (wellFormed) Check(ValidUtf8(*field) == *field);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The rewrite's text is well-formed UTF-8 and keeps every '?' of the file's
  // text up to its first zero byte.
  const std::string json = RewriteLoginUsers(bytes);
  Check(ValidUtf8(json) == json);
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  Check(std::count(json.begin(), json.end(), '?') == std::count(text.begin(), text.end(), '?'));
  AccountTable table;
  if (BuildAccountTable(json, table)) CheckTable(table, true);

  if (size > 0 && (data[0] & 1) != 0) {
    const std::string_view raw = bytes.substr(1);
    JsonDocument document;
    if (document.Parse(raw)) {
      for (const JsonMember account : document.Root()) {
        (void)account.value.Text();
        for (const JsonMember field : account.value.Object()) (void)field.value.Text();
      }
      AccountTable direct;
      Check(BuildAccountTable(raw, direct));
      CheckTable(direct, false);
    } else {
      Check(document.Root().Size() == 0);
    }
  }
  return 0;
}
