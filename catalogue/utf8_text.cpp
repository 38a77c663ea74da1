#include "catalogue/utf8_text.h"

#include <cstddef>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The bytes of the well-formed character at text[pos], or 0 when an ill-formed
// sequence starts there; `ill` then receives the length of its maximal
// subpart (at least one byte), which Windows replaces by one U+FFFD.
std::size_t WellFormedLength(std::string_view text, std::size_t pos, std::size_t& ill) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  ill = 1;
  if (lead < 0x80) return 1;
  std::size_t extra;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    if (pos + i >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
    ill = i + 1;
  }
  return extra + 1;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string result;
  std::size_t copied = 0, pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t ill;
    const std::size_t length = WellFormedLength(text, pos, ill);
    if (length != 0) {
      pos += length;
      continue;
    }
    if (result.empty()) result.reserve(text.size() + 2);
    result.append(text.data() + copied, pos - copied);
    result.append(kReplacement);
    pos += ill;
    copied = pos;
  }
  if (copied == 0) return std::string(text);
  result.append(text.data() + copied, text.size() - copied);
  return result;
}
