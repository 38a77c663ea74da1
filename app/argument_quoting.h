#pragma once
// How the program's own arguments are handed on to Steam: each argument is
// preceded by one blank, and an argument that would not survive the trip as it
// stands is written in the quoted form that CommandLineToArgvW reads back as
// exactly that argument. The same rules over GBK bytes and over UTF-16 units.
#include <string>
#include <string_view>
#include <vector>

// The argument as it must stand on a command line (GBK in, GBK out). Plain
// arguments come back byte for byte.
std::string QuoteArgument(std::string_view argument);

// " A1 A2 ... Ak" with every argument quoted as QuoteArgument does; empty for
// no arguments.
std::string JoinArgumentList(const std::vector<std::string>& arguments);

// The same for UTF-16, the form Steam's command line is built in: every unit
// is kept as it is (a character outside the BMP, even a lone surrogate).
std::u16string QuoteArgumentUtf16(std::u16string_view argument);
std::u16string JoinArgumentListUtf16(const std::vector<std::u16string>& arguments);
