#pragma once
// GBK <-> UTF-16 at the Windows API boundary. Always code page 936, never the
// system's ANSI code page: the program's texts are GBK on every system.
#include <string>
#include <string_view>

std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view wide);
