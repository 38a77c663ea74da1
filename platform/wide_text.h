#pragma once
// GBK <-> UTF-16 at the Windows API boundary. Always code page 936, never the
// system's ANSI code page: the program's texts are GBK on every system.
#include <string>
#include <string_view>

std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view wide);

// The same UTF-16 code units in the type the portable code carries them in
// (char16_t) and in the one the Windows API takes (wchar_t, 16 bits there).
// A unit-for-unit copy: nothing is converted, nothing is lost.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
inline std::u16string ToUtf16(std::wstring_view wide) { return std::u16string(wide.begin(), wide.end()); }
inline std::wstring ToWide(std::u16string_view utf16) { return std::wstring(utf16.begin(), utf16.end()); }
