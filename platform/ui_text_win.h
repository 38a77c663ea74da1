#pragma once
// A text of the language tables (UTF-8) as the Windows API's wide functions
// take it.
#include <string>
#include <string_view>

std::wstring WideUiText(std::string_view utf8);
