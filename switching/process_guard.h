#pragma once
// Finding and ending a process by its executable file name (GBK), the way the
// switch deals with a running Steam client.
#include <cstdint>
#include <string_view>

// Id of the first process, in the order of a fresh snapshot, whose executable
// file name equals `name` once ASCII letters are folded (two-byte GBK characters
// compared as they are). -1 when none matches or no snapshot can be taken.
std::int32_t FindProcessId(std::string_view name);

// Force-ends the process FindProcessId returns for `name`, with exit code 0.
// Only that one process; does not wait for it to go; reports nothing.
void KillProcessByName(std::string_view name);
