#pragma once
// Starting a program the way Qorvix starts Steam. Texts are UTF-16, exactly as
// Windows gave them (registry values, the program's own arguments).
#include <cstdint>
#include <string_view>

// CreateProcessW with `program` as the application (none when empty), a copy
// of `commandLine`, no inherited handles, the program's own environment, and
// `directory` as the current directory (when empty: the caller's). The new
// process is not waited for. Its id, or -1 when it was not created.
std::int32_t StartProcess(std::wstring_view program, std::wstring_view directory, std::wstring_view commandLine);
