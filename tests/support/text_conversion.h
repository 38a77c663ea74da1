#pragma once
// Text conversions the tests, the stand-ins and the end-to-end driver make on
// their own, with the system's converters and apart from the program's codec,
// so that a wrong byte in the program still shows. Header-only: the stand-ins
// and the benchmarks' driver include it without linking anything more.
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace test_support {

#ifdef _WIN32

inline std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

inline std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// True when the text is well-formed UTF-8 (the empty text is).
inline bool IsWellFormedUtf8(std::string_view utf8) {
  return utf8.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, 0) > 0;
}

// True when the text is well-formed UTF-16: no lone surrogate.
inline bool IsWellFormedUtf16(std::wstring_view wide) {
  return wide.empty() || WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                             static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr) > 0;
}

// UTF-8 <-> UTF-16 for portable code, which keeps UTF-16 in char16_t.
inline std::u16string Utf8ToUtf16(std::string_view utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  return std::u16string(wide.begin(), wide.end());
}

inline std::string Utf16ToUtf8(std::u16string_view utf16) {
  return WideToUtf8(std::wstring(utf16.begin(), utf16.end()));
}

#else

// Converts `bytes` with glibc's iconv; false when they are not valid in `from`
// or have a character `to` cannot hold.
inline bool Iconv(const char* to, const char* from, std::string_view bytes, std::string& out) {
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buffer(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* dst = buffer.data();
  size_t outLeft = buffer.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || inLeft != 0) return false;
  buffer.resize(buffer.size() - outLeft);
  out = std::move(buffer);
  return true;
}

// True when the text is well-formed UTF-8 (the empty text is).
inline bool IsWellFormedUtf8(std::string_view utf8) {
  std::string utf16;
  return Iconv("UTF-16LE", "UTF-8", utf8, utf16);
}

// UTF-8 <-> UTF-16 for portable code, which keeps UTF-16 in char16_t.
inline std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::string bytes;
  Iconv("UTF-16LE", "UTF-8", utf8, bytes);
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return text;
}

inline std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string bytes;
  for (const char16_t unit : utf16) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  std::string utf8;
  Iconv("UTF-8", "UTF-16LE", bytes, utf8);
  return utf8;
}

#endif

}  // namespace test_support
