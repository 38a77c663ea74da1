#include "catalogue/login_source.h"

#include <windows.h>

#include <new>
#include <string>

#include "platform/steam_client.h"
#include "platform/unique_handle.h"
#include "platform/wide_text.h"

LoginFileBytes ReadLoginFile(std::wstring_view steamFolder) {
  // Plain concatenation: Steam stores its folder with forward slashes, and
  // Windows takes the mixed result as it is. The path stays UTF-16 from the
  // registry to CreateFileW: through the ANSI code page a folder named in
  // characters that page lacks would not be found.
  std::wstring path(steamFolder);
  path += Utf8ToWide(steam::kLoginUsersFile);

  const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_ARCHIVE, nullptr));
  if (!file) return {};

  // Only the low 32 bits of the size count; INVALID_FILE_SIZE cannot be told
  // apart from a real size of 4 GiB - 1, and a buffer that large fails below.
  const DWORD size = GetFileSize(file.Get(), nullptr);
  if (size == 0) return {};
  std::unique_ptr<char[]> data(new (std::nothrow) char[size]());  // zero-filled
  if (!data) return {};

  // A short or failed read leaves the rest of the buffer zero; the rewrite
  // stops at the first zero byte.
  DWORD read = 0;
  (void)ReadFile(file.Get(), data.get(), size, &read, nullptr);
  return LoginFileBytes(std::move(data), size);
}
