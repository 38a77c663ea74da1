#include "catalogue/account_loading.h"

#include <string>
#include <utility>

#include "catalogue/login_rewrite.h"

bool LoadAccountTable(LoginFileBytes loginFile, AccountTable& table) {
  const std::string loginJson = RewriteLoginUsers(loginFile.View());
  loginFile = {};  // the file's bytes are let go as soon as they are rewritten
  table.clear();
  return BuildAccountTable(loginJson, table);
}
