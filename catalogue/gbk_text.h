#pragma once
// Byte-level helpers for GBK (code page 936) text. A lead byte 0x81..0xFE
// followed by a trail byte 0x40..0xFE (not 0x7F) is one two-byte character: its
// trail byte may equal '\\', '[', ']', '{', '}' or a letter and is never taken for
// one. Any other byte is a character of its own.
#include <cstddef>
#include <string>
#include <string_view>

// 2 when a two-byte character starts at text[pos], else 1 (0 at the end).
std::size_t GbkCharLength(std::string_view text, std::size_t pos);

// The text without any single-byte character equal to `byte`.
std::string RemoveGbkByte(std::string_view text, char byte);

// True when the texts are equal once ASCII letters are folded.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
