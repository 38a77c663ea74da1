#pragma once
// The accounts Steam has remembered, in the order of its login file.
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 texts of one account, as Steam stores them; any may be empty. No
// field holds '"'. The first five are those the window lists and shows; the
// two offline ones tell whether Steam asks to start offline.
struct AccountRecord {
  std::string AccountName;
  std::string PersonaName;
  std::string RememberPassword;
  std::string mostrecent;
  std::string Timestamp;
  std::string WantsOfflineMode;
  std::string SkipOfflineModeWarning;
};

using AccountTable = std::vector<AccountRecord>;

// Reads the login JSON text and appends one record per member of its root
// object, in text order. False when the text cannot be parsed; the table is
// then left as it was.
[[nodiscard]] bool BuildAccountTable(std::string_view loginJson, AccountTable& table);
