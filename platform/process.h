#pragma once
// Starting a program the way Qorvix starts Steam. Texts are GBK.
#include <cstdint>
#include <string_view>

// CreateProcess with `program` as the application (none when empty), a copy of
// `commandLine`, no inherited handles, the program's own environment, and
// `directory` as the current directory (when empty: the caller's). The new
// process is not waited for. Its id, or -1 when it was not created.
std::int32_t StartProcess(std::string_view program, std::string_view directory, std::string_view commandLine);
