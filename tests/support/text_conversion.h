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

// UTF-8 -> GBK through UTF-16 with code page 936, no best fit. False when the
// text is not valid UTF-8 or has a character GBK cannot hold.
inline bool StrictGbk(std::string_view utf8, std::string& gbk) {
  gbk.clear();
  if (utf8.empty()) return true;
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (units <= 0) return false;
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
  BOOL usedDefault = FALSE;
  const int bytes =
      WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr, &usedDefault);
  if (bytes <= 0 || usedDefault) return false;
  gbk.assign(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), units, gbk.data(), bytes, nullptr, nullptr);
  return true;
}

#else

// UTF-8 -> GBK with glibc's iconv. False when the text is not valid UTF-8 or
// has a character GBK cannot hold.
inline bool StrictGbk(std::string_view utf8, std::string& gbk) {
  gbk.clear();
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || inLeft != 0) return false;
  out.resize(out.size() - outLeft);
  gbk = std::move(out);
  return true;
}

#endif

}  // namespace test_support
