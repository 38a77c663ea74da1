#pragma once
// Byte-level helpers for the program's texts, which are UTF-8 throughout. No
// byte of a character beyond ASCII is below 0x80, so '"', '\\', '{', '?' and the
// ASCII letters are always characters of their own and can be sought byte by
// byte.
#include <string>
#include <string_view>

// The text made well-formed UTF-8: each maximal ill-formed subsequence becomes
// U+FFFD (Unicode's recommended practice, as Windows' decoder reads it),
// everything else stays byte for byte. A text made so goes to UTF-16 and back
// unchanged, whichever way a decoder would have split the ill-formed bytes.
std::string ValidUtf8(std::string_view text);
