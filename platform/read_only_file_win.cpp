#include "platform/read_only_file_win.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>

#include "platform/system_library_win.h"
#include "platform/unique_handle_win.h"

std::string ReadWholeFileShared(std::wstring_view path, std::size_t maxBytes) {
  const std::wstring name(path);
  const UniqueFile file(CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || GetFileType(file.Get()) != FILE_TYPE_DISK) return {};
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes)
    return {};
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  // The owner may shorten the file meanwhile: keep what was read.
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 30));
    if (!ReadFile(file.Get(), bytes.data() + got, want, &read, nullptr) || read == 0) break;
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

std::wstring LocalAppDataFolder() {
  // The folder's name comes in memory the caller frees with CoTaskMemFree;
  // ole32 is loaded from System32 when first needed, as for the about link.
  static const auto freeMemory =
      SystemFunction<decltype(&CoTaskMemFree)>(LoadSystemLibrary(L"ole32.dll"), "CoTaskMemFree");
  if (!freeMemory) return {};
  PWSTR folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder);
  std::wstring name;
  if (SUCCEEDED(result) && folder) name = folder;
  freeMemory(folder);  // also when the call failed: it may still have allocated
  while (!name.empty() && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
  return name;
}
