#include "switching/switch_check.h"

#include <cstdint>
#include <optional>

#include "catalogue/account_selection.h"
#include "catalogue/account_table.h"
#include "catalogue/crc32.h"
#include "catalogue/key_values.h"
#include "catalogue/login_rewrite.h"
#include "platform/ascii_case.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Any entry AlwaysShowUserChooser "1" at any depth below `block`. The reader
// bounds the depth of what it parses, so the recursion is bounded too.
bool HoldsPickerSetting(const KeyValuesNode& block) {
  for (const KeyValuesNode& child : block.children) {
    if (child.isBlock ? HoldsPickerSetting(child)
                      : child.value == "1" && EqualsIgnoringAsciiCase(child.name, "AlwaysShowUserChooser"))
      return true;
  }
  return false;
}

}  // namespace

std::string ConnectCacheKey(std::string_view accountName, bool padded) {
  const std::uint32_t crc = Crc32(LowerAsciiLetters(accountName));
  std::string key;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const unsigned digit = (crc >> shift) & 0xFu;
    // Leading zeros dropped, but a CRC of 0 still has its one digit.
    if (!padded && key.empty() && digit == 0 && shift > 0) continue;
    key += kHexDigits[digit];
  }
  key += '1';
  return key;
}

SavedSignIn FindSavedSignIn(std::string_view localConfig, std::string_view accountName) {
  const std::optional<KeyValuesNode> root = ParseKeyValues(localConfig);
  if (!root) return SavedSignIn::Unknown;
  const KeyValuesNode* cache =
      FindKeyValuesPath(*root, {"MachineUserConfigStore", "Software", "Valve", "Steam", "ConnectCache"});
  if (!cache || !cache->isBlock || cache->children.empty()) return SavedSignIn::Unknown;
  // Names are matched as the reader matches them, ASCII case ignored, so an
  // upper-case hex key counts too.
  if (FindKeyValuesChild(*cache, ConnectCacheKey(accountName, false)) ||
      FindKeyValuesChild(*cache, ConnectCacheKey(accountName, true)))
    return SavedSignIn::Saved;
  return SavedSignIn::Missing;
}

bool ShowsAccountPicker(std::string_view installConfig) {
  const std::optional<KeyValuesNode> root = ParseKeyValues(installConfig);
  if (!root) return false;
  const KeyValuesNode* store = FindKeyValuesChild(*root, "InstallConfigStore");
  return store && store->isBlock && HoldsPickerSetting(*store);
}

bool AsksOfflineQuestion(std::string_view loginUsers, std::string_view accountName) {
  AccountTable table;
  if (loginUsers.empty() || !BuildAccountTable(RewriteLoginUsers(loginUsers), table)) return false;
  const AccountRecord* record = DetailsRecord(table, accountName);
  return record && record->WantsOfflineMode == "1" && record->SkipOfflineModeWarning != "1";
}

bool RemembersAccount(std::string_view loginUsers, std::string_view accountName) {
  AccountTable table;
  if (loginUsers.empty() || !BuildAccountTable(RewriteLoginUsers(loginUsers), table)) return false;
  return DetailsRecord(table, accountName) != nullptr;
}

SwitchReasons CheckSwitch(const SteamFilesForCheck& files, std::string_view accountName) {
  return {.needsPassword = FindSavedSignIn(files.localConfig, accountName) == SavedSignIn::Missing,
          .showsPicker = ShowsAccountPicker(files.installConfig),
          .asksOffline = AsksOfflineQuestion(files.loginUsers, accountName)};
}
