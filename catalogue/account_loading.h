#pragma once
// The login file's bytes to the account table, on every system: the Windows
// start-up and the Linux window both load through it.
#include <functional>

#include "catalogue/account_table.h"
#include "catalogue/login_source.h"

// Rewrites and parses the login file's bytes (let go as soon as they are
// rewritten) into `table`. False when they cannot be parsed: the table is then
// empty, and the caller tells the user.
[[nodiscard]] bool LoadAccountTable(LoginFileBytes loginFile, AccountTable& table);

// The same for both editions' start-up: when the bytes cannot be parsed, the
// user is told so through `tell` (the failure title and the unusable login
// file's text of the current language) and the table stays empty; the window
// still comes up, with an empty list.
void LoadAccountTableOrTell(LoginFileBytes loginFile, AccountTable& table,
                            const std::function<void(const char* title, const char* text)>& tell);
