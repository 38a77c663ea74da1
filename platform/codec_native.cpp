// Linux stand-in for Windows' UTF-8 -> code page 936 conversion, so that the
// rewrite, the reader and the table build, run and fuzz natively. The decoder
// follows Windows' MultiByteToWideChar(CP_UTF8, 0): each maximal ill-formed
// subsequence becomes U+FFFD, and U+FEFF is an ordinary character. The encoder
// takes its mapping from glibc's iconv "CP936"; what it lacks becomes '?'.
#include "platform/codec.h"

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// GBK bytes of every BMP code point (high byte first), 0 where CP936 has none.
// Built once from iconv: one table lookup per character instead of a call.
const std::vector<std::uint16_t>& GbkTable() {
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> built(0x10000, 0);
    for (std::uint32_t c = 1; c < 0x80; ++c) built[c] = static_cast<std::uint16_t>(c);
    iconv_t cd = iconv_open("CP936", "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return built;
    for (std::uint32_t c = 0x80; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8), 0, 0};
      char out[8];
      char* inPtr = reinterpret_cast<char*>(in);
      char* outPtr = out;
      std::size_t inLeft = sizeof in, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) continue;
      const std::size_t written = sizeof out - outLeft;
      if (written == 1) {
        built[c] = static_cast<unsigned char>(out[0]);
      } else if (written == 2) {
        built[c] = static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                              static_cast<unsigned char>(out[1]));
      }
    }
    iconv_close(cd);
    return built;
  }();
  return table;
}

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes one character at text[pos]; `length` receives the bytes it used. An
// ill-formed sequence uses its maximal valid prefix (at least one byte) and gives
// U+FFFD.
std::uint32_t DecodeUtf8(const unsigned char* text, std::size_t size, std::size_t pos, std::size_t& length) {
  const unsigned char lead = text[pos];
  length = 1;
  if (lead < 0x80) return lead;
  int extra;
  std::uint32_t code;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos + length >= size) return kReplacement;
    const unsigned char next = text[pos + length];
    if (next < low || next > high) return kReplacement;
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (next & 0x3F);
    ++length;
  }
  return code;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  const void* zero = std::memchr(utf8.data(), 0, utf8.size());
  const std::size_t size =
      zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - utf8.data()) : utf8.size();
  const auto* text = reinterpret_cast<const unsigned char*>(utf8.data());
  std::string result;
  result.reserve(size);
  const std::vector<std::uint16_t>* table = nullptr;
  std::size_t pos = 0;
  while (pos < size) {
    std::size_t run = pos;
    while (run < size && text[run] < 0x80) ++run;
    result.append(utf8.data() + pos, run - pos);
    pos = run;
    if (pos >= size) break;
    if (table == nullptr) table = &GbkTable();
    std::size_t length;
    const std::uint32_t code = DecodeUtf8(text, size, pos, length);
    pos += length;
    const std::uint16_t gbk = code < 0x10000 ? (*table)[code] : 0;
    if (gbk == 0) {
      result.push_back('?');
    } else if (gbk < 0x100) {
      result.push_back(static_cast<char>(gbk));
    } else {
      result.push_back(static_cast<char>(gbk >> 8));
      result.push_back(static_cast<char>(gbk & 0xFF));
    }
  }
  return result;
}
