#pragma once
// The registry as the program uses it: one value at a time, addressed by a root
// and a "key\value" path that is split at its last backslash. Values are read
// and written through the UTF-16 functions, so that no text crosses the
// system's ANSI code page.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

// The value's text exactly as stored (REG_SZ or REG_EXPAND_SZ, unexpanded, up
// to its first zero unit). Empty text on every failure: no key, no value,
// another type.
std::wstring ReadRegistryText(HKEY root, std::string_view path);

// Creates the key when missing. A text (UTF-8) is written as REG_SZ in UTF-16
// with its terminating zero, a number as REG_DWORD. True only when the value
// was set.
[[nodiscard]] bool WriteRegistryValue(HKEY root, std::string_view path, std::string_view text);
[[nodiscard]] bool WriteRegistryValue(HKEY root, std::string_view path, std::uint32_t number);
