#include "platform/codec.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/wide_text.h"

// The reader and the toolkit read code page 936 on every system, so the login
// text is encoded in 936 (WideToGbk) rather than the system's ANSI code page.
std::string Utf8ToGbk(std::string_view utf8) {
  const void* zero = std::memchr(utf8.data(), 0, utf8.size());
  const std::size_t size =
      zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - utf8.data()) : utf8.size();
  if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) return {};
  // Flags 0: malformed UTF-8 becomes U+FFFD; a byte-order mark is kept as U+FEFF.
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(size), nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(size), wide.data(), wideLength);
  // Best-fit mapping as Windows does, and the code page's own '?' for what has
  // no mapping.
  return WideToGbk(wide);
}
