#include "catalogue/gbk_text.h"

#include <cstring>

std::size_t GbkCharLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x81 || lead > 0xFE || pos + 1 >= text.size()) return 1;
  const auto trail = static_cast<unsigned char>(text[pos + 1]);
  return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

std::string RemoveGbkByte(std::string_view text, char byte) {
  if (std::memchr(text.data(), byte, text.size()) == nullptr) return std::string(text);
  std::string result;
  result.reserve(text.size());
  // Copies spans between the removed bytes; only lead bytes need a closer look.
  std::size_t spanStart = 0, pos = 0;
  while (pos < text.size()) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b >= 0x81) {
      pos += GbkCharLength(text, pos);
    } else {
      if (text[pos] == byte) {
        result.append(text.data() + spanStart, pos - spanStart);
        spanStart = pos + 1;
      }
      ++pos;
    }
  }
  result.append(text.data() + spanStart, text.size() - spanStart);
  return result;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Both texts must split into the same characters: a trail byte 'A' in one and a
  // single 'a' in the other are different characters.
  std::size_t pos = 0;
  while (pos < a.size()) {
    const std::size_t length = GbkCharLength(a, pos);
    if (GbkCharLength(b, pos) != length) return false;
    if (length == 2) {
      if (a[pos] != b[pos] || a[pos + 1] != b[pos + 1]) return false;
    } else {
      char x = a[pos], y = b[pos];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    pos += length;
  }
  return true;
}
