#pragma once
// The login file's bytes to the account table, on every system: the Windows
// start-up and the Linux window both load through it.
#include "catalogue/account_table.h"
#include "catalogue/login_source.h"

// Rewrites and parses the login file's bytes (let go as soon as they are
// rewritten) into `table`. False when they cannot be parsed: the table is then
// empty, and the caller tells the user.
[[nodiscard]] bool LoadAccountTable(LoginFileBytes loginFile, AccountTable& table);
