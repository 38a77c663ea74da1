// Reading Steam's files for the check before a switch: whole, byte for byte,
// beside a Steam that holds them open, and leaving them free to be rewritten,
// renamed or deleted; the real services find them below SteamPath and the
// local application data folder.
#include "platform/read_only_file_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/unique_handle_win.h"
#include "switching/steam_services_win.h"
#include "tests/support/files_win.h"

namespace {

// A private folder under %TEMP%, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"qorvix-read-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64()) + L" 文件";
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { test_support::RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

bool Write(const std::wstring& path, const std::string& bytes) {
  const UniqueFile file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

FILETIME LastWrite(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

const std::string kBytes("\xEF\xBB\xBF\"a\"\r\n{\0\xFF}\n", 13);

TEST(ReadOnlyFile, ReadsWholeFilesOrGivesNothing) {
  TempFolder folder;
  const std::wstring file = folder.Path() + L"\\local.vdf";
  ASSERT_TRUE(Write(file, kBytes));
  ASSERT_TRUE(Write(folder.Path() + L"\\empty.vdf", ""));
  struct Case {
    const char* what;
    std::wstring path;
    std::size_t maxBytes;
    std::string bytes;
  };
  const Case cases[] = {
      {"every byte, zeros and line ends included", file, 1024, kBytes},
      {"exactly at the limit", file, kBytes.size(), kBytes},
      {"over the limit", file, kBytes.size() - 1, ""},
      {"empty file", folder.Path() + L"\\empty.vdf", 1024, ""},
      {"missing file", folder.Path() + L"\\missing.vdf", 1024, ""},
      {"missing folder", folder.Path() + L"\\no\\local.vdf", 1024, ""},
      {"a folder", folder.Path(), 1024, ""},
      {"forward slashes, as SteamPath has them", folder.Path() + L"/local.vdf", 1024, kBytes},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadWholeFileShared(c.path, c.maxBytes), c.bytes) << c.what;
}

TEST(ReadOnlyFile, NeverStandsInSteamsWay) {
  TempFolder folder;
  const std::wstring file = folder.Path() + L"\\config.vdf";
  ASSERT_TRUE(Write(file, kBytes));
  const FILETIME before = LastWrite(file);

  {
    // Steam writing the file, letting others read: read all the same.
    const UniqueFile writer(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(ReadWholeFileShared(file, 1024), kBytes);
  }
  {
    // A program that lets nobody in: nothing, and no harm.
    const UniqueFile locker(
        CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(locker);
    EXPECT_EQ(ReadWholeFileShared(file, 1024), "");
  }

  EXPECT_EQ(ReadWholeFileShared(file, 1024), kBytes);
  const FILETIME after = LastWrite(file);
  EXPECT_EQ(CompareFileTime(&before, &after), 0) << "the file was written";
  // Nothing is left open: Steam may replace the file at once.
  const std::wstring moved = folder.Path() + L"\\config.vdf.tmp";
  EXPECT_TRUE(MoveFileW(file.c_str(), moved.c_str()));
  EXPECT_TRUE(DeleteFileW(moved.c_str()));
}

// A path that names no file on disk (a named pipe, which a program of
// anyone's could serve at a path put in Steam's folder's place) is refused at
// once: a read from it would wait for whatever its server writes, or for ever.
TEST(ReadOnlyFile, ANamedPipeIsRefusedWithoutReading) {
  struct Read {
    std::wstring path = L"\\\\.\\pipe\\qorvix-read-" + std::to_wstring(GetCurrentProcessId());
    std::string bytes = "(not returned)";
  } read;
  const UniqueFile server(CreateNamedPipeW(read.path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                           4096, 4096, 0, nullptr));
  ASSERT_TRUE(server);
  // Read on a thread of its own, so that a read that waits shows as a failure
  // here and not as a test that never ends: the server then lets go of the
  // pipe, which ends the read.
  const UniqueThread reader(CreateThread(
      nullptr, 0,
      [](void* context) -> DWORD {
        Read& r = *static_cast<Read*>(context);
        r.bytes = ReadWholeFileShared(r.path, 1024);
        return 0;
      },
      &read, 0, nullptr));
  ASSERT_TRUE(reader);
  const DWORD waited = WaitForSingleObject(reader.Get(), 5000);
  EXPECT_EQ(waited, WAIT_OBJECT_0) << "the read waited on the pipe";
  if (waited != WAIT_OBJECT_0) {
    DisconnectNamedPipe(server.Get());
    WaitForSingleObject(reader.Get(), INFINITE);
  }
  EXPECT_EQ(read.bytes, "");
}

TEST(ReadOnlyFile, LocalAppDataFolderIsTheSystemsOwn) {
  const std::wstring folder = LocalAppDataFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), L'\\');
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  wchar_t expected[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", expected, MAX_PATH), 0u);
  EXPECT_EQ(CompareStringOrdinal(folder.c_str(), -1, expected, -1, TRUE), CSTR_EQUAL);
}

// The real Steam services; the program's part is never called here.
class FileServices final : public SteamServices {
 public:
  bool mainWindowExists() override { return true; }
  std::string selectedAccountName() override { return {}; }
  std::string inputBox(std::string_view, std::string_view) override { return {}; }
  std::u16string_view passThroughArguments() override { return {}; }
  void showMessage(std::string_view, std::string_view) override {}
  bool askToGoOn(std::string_view, std::string_view) override { return false; }
  void endProgram() override {}
  void holdWindow(bool) override {}
};

constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";

TEST(ReadOnlyFile, SteamServicesFindTheThreeFiles) {
  TempFolder steam;
  ASSERT_TRUE(CreateDirectoryW((steam.Path() + L"\\config").c_str(), nullptr));
  ASSERT_TRUE(Write(steam.Path() + L"\\config\\config.vdf", "\"InstallConfigStore\" { }"));
  ASSERT_TRUE(Write(steam.Path() + L"\\config\\loginusers.vdf", "\"users\" { }"));
  const std::wstring localSteam = LocalAppDataFolder() + L"\\Steam";
  const std::wstring local = localSteam + L"\\local.vdf";
  ASSERT_EQ(GetFileAttributesW(local.c_str()), INVALID_FILE_ATTRIBUTES) << "a local.vdf is left from elsewhere";
  const bool madeFolder = CreateDirectoryW(localSteam.c_str(), nullptr) != FALSE;
  ASSERT_TRUE(Write(local, "\"MachineUserConfigStore\" { }"));
  // As Steam writes it: forward slashes.
  std::wstring steamPath = steam.Path();
  for (wchar_t& c : steamPath)
    if (c == L'\\') c = L'/';
  RegDeleteTreeW(HKEY_CURRENT_USER, kSteamKey);
  RegSetKeyValueW(HKEY_CURRENT_USER, kSteamKey, L"SteamPath", REG_SZ, steamPath.c_str(),
                  static_cast<DWORD>((steamPath.size() + 1) * sizeof(wchar_t)));

  FileServices services;
  SteamFilesForCheck files = services.readFilesForCheck();
  EXPECT_EQ(files.localConfig, "\"MachineUserConfigStore\" { }");
  EXPECT_EQ(files.installConfig, "\"InstallConfigStore\" { }");
  EXPECT_EQ(files.loginUsers, "\"users\" { }");

  // No SteamPath: local.vdf still, nothing below Steam's folder.
  RegDeleteTreeW(HKEY_CURRENT_USER, kSteamKey);
  files = services.readFilesForCheck();
  EXPECT_EQ(files.localConfig, "\"MachineUserConfigStore\" { }");
  EXPECT_EQ(files.installConfig, "");
  EXPECT_EQ(files.loginUsers, "");

  DeleteFileW(local.c_str());
  if (madeFolder) RemoveDirectoryW(localSteam.c_str());
  files = services.readFilesForCheck();
  EXPECT_EQ(files.localConfig, "");
}

}  // namespace
