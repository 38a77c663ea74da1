// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "catalogue/login_source_linux.h"

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/file_replace_linux.h"

namespace {

// Far beyond any login file Steam writes (a few KB per account).
constexpr std::size_t kLoginFileMaxBytes = 64u * 1024 * 1024;

}  // namespace

LoginFileBytes ReadLoginFile(const SteamInstallation& installation) {
  const std::optional<std::string> bytes = ReadWholeFile(LoginUsersPath(installation), kLoginFileMaxBytes);
  if (!bytes || bytes->empty()) return {};
  std::unique_ptr<char[]> data(new (std::nothrow) char[bytes->size()]);
  if (!data) return {};
  std::memcpy(data.get(), bytes->data(), bytes->size());
  return LoginFileBytes(std::move(data), bytes->size());
}
#endif  // defined(__linux__)
