#include "platform/registry_win.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

// Only the ...W registry functions are used. The ...A ones convert names and
// string data with the system's ANSI code page, which turns every character
// that page lacks into '?': Steam's folder named in Hangul on a Chinese system,
// or in Chinese on an English one, would come back unusable. Names and the
// account name are the program's UTF-8 texts and go to UTF-16 as UTF-8.

namespace {

constexpr DWORD kFirstQuerySize = 1024;

struct SplitPath {
  std::wstring key;    // may be empty: the value then sits on the root itself
  std::wstring value;  // may be empty: the key's default value
};

// "key\path\value" split at its last backslash. A path without any backslash
// names a value of the root key itself.
SplitPath SplitAtLastBackslash(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {std::wstring(), Utf8ToWide(path)};
  return {Utf8ToWide(path.substr(0, slash)), Utf8ToWide(path.substr(slash + 1))};
}

// Holds either a key we opened (and must close) or the caller's root (which we
// must not close: RegOpenKeyW hands back the root itself for an empty sub-key).
struct OpenedKey {
  UniqueRegistryKey owned;
  HKEY borrowed = nullptr;
  HKEY Get() const { return owned ? owned.Get() : borrowed; }
};

}  // namespace

std::wstring ReadRegistryText(HKEY root, std::string_view path) {
  const SplitPath split = SplitAtLastBackslash(path);
  OpenedKey key;
  if (split.key.empty()) {
    if (root == nullptr) return {};
    key.borrowed = root;
  } else if (RegOpenKeyW(root, split.key.c_str(), key.owned.Put()) != ERROR_SUCCESS || !key.owned) {
    return {};
  }

  DWORD capacity = kFirstQuerySize;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[capacity]);
  if (!buffer) return {};
  DWORD type = 0;
  DWORD size = capacity;
  LSTATUS status = RegQueryValueExW(key.Get(), split.value.c_str(), nullptr, &type, buffer.get(), &size);
  while (status == ERROR_MORE_DATA) {
    // Grow to the size the query reported. Should the value shrink and grow
    // again between two queries, the loop simply asks once more.
    capacity = size > capacity ? size : capacity;
    buffer.reset(new (std::nothrow) BYTE[capacity]);
    if (!buffer) return {};  // a value too large to hold counts as unreadable
    size = capacity;
    status = RegQueryValueExW(key.Get(), split.value.c_str(), nullptr, &type, buffer.get(), &size);
  }
  if (status != ERROR_SUCCESS) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) return {};

  // The stored data need not end in a zero, and may hold one early: the text
  // is what comes before the first zero unit, or all of the data. An odd last
  // byte (data set by hand with a byte count) is no whole unit and is dropped.
  const std::size_t units = (size < capacity ? size : capacity) / sizeof(wchar_t);
  std::wstring text(units, L'\0');
  std::memcpy(text.data(), buffer.get(), units * sizeof(wchar_t));
  const std::size_t end = text.find(L'\0');
  if (end != std::wstring::npos) text.resize(end);
  return text;
}

namespace {

bool WriteValue(HKEY root, std::string_view path, DWORD type, const BYTE* data, DWORD size) {
  const SplitPath split = SplitAtLastBackslash(path);
  OpenedKey key;
  if (split.key.empty()) {
    if (root == nullptr) return false;
    key.borrowed = root;
  } else if (RegCreateKeyExW(root, split.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.owned.Put(), nullptr) !=
                 ERROR_SUCCESS ||
             !key.owned) {
    return false;
  }
  return RegSetValueExW(key.Get(), split.value.c_str(), 0, type, data, size) == ERROR_SUCCESS;
}

}  // namespace

bool WriteRegistryValue(HKEY root, std::string_view path, std::string_view text) {
  // The account name is UTF-8, whatever the system's code page, and goes to
  // UTF-16 exactly: Steam gets the name its login file holds, in any script.
  // REG_SZ data carries its terminating zero.
  const std::wstring wide = Utf8ToWide(text);
  if (wide.size() >= std::numeric_limits<DWORD>::max() / sizeof(wchar_t)) return false;
  return WriteValue(root, path, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

bool WriteRegistryValue(HKEY root, std::string_view path, std::uint32_t number) {
  const DWORD value = number;
  return WriteValue(root, path, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}
