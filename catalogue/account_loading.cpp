#include "catalogue/account_loading.h"

#include <string>
#include <utility>

#include "catalogue/login_rewrite.h"
#include "platform/display_language.h"

bool LoadAccountTable(LoginFileBytes loginFile, AccountTable& table) {
  const std::string loginJson = RewriteLoginUsers(loginFile.View());
  loginFile = {};  // the file's bytes are let go as soon as they are rewritten
  table.clear();
  return BuildAccountTable(loginJson, table);
}

void LoadAccountTableOrTell(LoginFileBytes loginFile, AccountTable& table,
                            const std::function<void(const char* title, const char* text)>& tell) {
  if (!LoadAccountTable(std::move(loginFile), table))
    tell(CurrentTexts().failedTitle, CurrentTexts().loginFileUnusable);
}
