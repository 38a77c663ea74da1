#pragma once
// UTF-8 <-> UTF-16 at the Windows API boundary. The program's texts are UTF-8
// on every system, whatever its ANSI code page; the Windows API gets UTF-16.
#include <string>
#include <string_view>

// Ill-formed UTF-8 becomes U+FFFD, as Windows' decoder reads it; a lone
// surrogate becomes U+FFFD the other way.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// The same UTF-16 code units in the type the portable code carries them in
// (char16_t) and in the one the Windows API takes (wchar_t, 16 bits there).
// A unit-for-unit copy: nothing is converted, nothing is lost.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
inline std::u16string ToUtf16(std::wstring_view wide) { return std::u16string(wide.begin(), wide.end()); }
inline std::wstring ToWide(std::u16string_view utf16) { return std::wstring(utf16.begin(), utf16.end()); }
