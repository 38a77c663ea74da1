#include "platform/registry.h"

#include <limits>
#include <memory>
#include <new>

#include "platform/unique_handle.h"

// The ...A registry functions convert names and string data with the system's
// ANSI code page. The program's texts are GBK, so the two agree on the Chinese
// systems the tool is made for (code page 936).

namespace {

constexpr DWORD kFirstQuerySize = 1024;

struct SplitPath {
  std::string key;    // may be empty: the value then sits on the root itself
  std::string value;  // may be empty: the key's default value
};

// "key\path\value" split at its last backslash. A path without any backslash
// names a value of the root key itself.
SplitPath SplitAtLastBackslash(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

// Holds either a key we opened (and must close) or the caller's root (which we
// must not close: RegOpenKeyA hands back the root itself for an empty sub-key).
struct OpenedKey {
  UniqueRegistryKey owned;
  HKEY borrowed = nullptr;
  HKEY Get() const { return owned ? owned.Get() : borrowed; }
};

}  // namespace

std::string ReadRegistryText(HKEY root, std::string_view path) {
  const SplitPath split = SplitAtLastBackslash(path);
  OpenedKey key;
  if (split.key.empty()) {
    if (root == nullptr) return {};
    key.borrowed = root;
  } else if (RegOpenKeyA(root, split.key.c_str(), key.owned.Put()) != ERROR_SUCCESS || !key.owned) {
    return {};
  }

  DWORD capacity = kFirstQuerySize;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[capacity]);
  if (!buffer) return {};
  DWORD type = 0;
  DWORD size = capacity;
  LSTATUS status = RegQueryValueExA(key.Get(), split.value.c_str(), nullptr, &type, buffer.get(), &size);
  while (status == ERROR_MORE_DATA) {
    // Grow to the size the query reported. Should the value shrink and grow
    // again between two queries, the loop simply asks once more.
    capacity = size > capacity ? size : capacity;
    buffer.reset(new (std::nothrow) BYTE[capacity]);
    if (!buffer) return {};  // a value too large to hold counts as unreadable
    size = capacity;
    status = RegQueryValueExA(key.Get(), split.value.c_str(), nullptr, &type, buffer.get(), &size);
  }
  if (status != ERROR_SUCCESS) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) return {};

  // The stored data need not end in a zero, and may hold one early: the text
  // is what comes before the first zero byte, or all of the data.
  const char* data = reinterpret_cast<const char*>(buffer.get());
  const std::size_t length = size < capacity ? size : capacity;
  std::size_t end = 0;
  while (end < length && data[end] != '\0') ++end;
  return std::string(data, end);
}

namespace {

bool WriteValue(HKEY root, std::string_view path, DWORD type, const BYTE* data, DWORD size) {
  const SplitPath split = SplitAtLastBackslash(path);
  OpenedKey key;
  if (split.key.empty()) {
    if (root == nullptr) return false;
    key.borrowed = root;
  } else if (RegCreateKeyExA(root, split.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.owned.Put(),
                             nullptr) != ERROR_SUCCESS ||
             !key.owned) {
    return false;
  }
  return RegSetValueExA(key.Get(), split.value.c_str(), 0, type, data, size) == ERROR_SUCCESS;
}

}  // namespace

bool WriteRegistryValue(HKEY root, std::string_view path, std::string_view text) {
  // REG_SZ data carries its terminating zero.
  if (text.size() >= std::numeric_limits<DWORD>::max()) return false;
  const std::string terminated(text);
  return WriteValue(root, path, REG_SZ, reinterpret_cast<const BYTE*>(terminated.c_str()),
                    static_cast<DWORD>(terminated.size() + 1));
}

bool WriteRegistryValue(HKEY root, std::string_view path, std::uint32_t number) {
  const DWORD value = number;
  return WriteValue(root, path, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}
