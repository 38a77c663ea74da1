#pragma once
// ASCII letters folded, and nothing else: A-Z are taken as a-z, every other
// code unit stays as it is (no locale, no Unicode case folding). No code unit
// of a character beyond ASCII is below 0x80, in UTF-8 or in UTF-16, so a fold
// unit by unit never touches one. For names that Steam and Windows match this
// way: KeyValues keys, language subtags, process names.
#include <string>
#include <string_view>

template <typename Char>
constexpr Char LowerAscii(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// True when the texts are equal once ASCII letters are folded; every other
// code unit must match as it is.
template <typename Char>
constexpr bool EqualsIgnoringAsciiCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}
// The same for 8-bit texts, given as literals, std::string or views.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text with its ASCII letters lowered.
std::string LowerAsciiLetters(std::string_view text);
