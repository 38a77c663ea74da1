#pragma once
#include <string>
#include <string_view>

// Code-page conversions of the program's 8-bit texts. Inside the program every
// text is GBK (code page 936); Steam's login file is UTF-8.
//
// Utf8ToGbk decodes UTF-8 up to the first zero byte (or the end) and encodes the
// result in code page 936. Malformed UTF-8 is handled as Windows' decoder does
// (U+FFFD); a character that GBK cannot hold becomes '?'. In the Windows build
// this is MultiByteToWideChar/WideCharToMultiByte; the Linux build has a
// portable stand-in so that the code above it can be tested and fuzzed there.
std::string Utf8ToGbk(std::string_view utf8);
