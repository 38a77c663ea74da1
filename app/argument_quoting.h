#pragma once
// How the program's own arguments are handed on to Steam: each argument is
// preceded by one blank, and an argument that would not survive the trip as it
// stands is written in the quoted form that CommandLineToArgvW reads back as
// exactly that argument. UTF-16, the form Steam's command line is built in:
// every unit is kept as it is (a character outside the BMP, even a lone
// surrogate).
#include <string>
#include <string_view>
#include <vector>

// The argument as it must stand on a command line. Plain arguments come back
// unit for unit.
std::u16string QuoteArgument(std::u16string_view argument);

// " A1 A2 ... Ak" with every argument quoted as QuoteArgument does; empty for
// no arguments.
std::u16string JoinArguments(const std::vector<std::u16string>& arguments);
