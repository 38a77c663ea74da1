// Reading Steam's login file from a Steam folder, with real files in a private
// temporary folder that each case rebuilds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "catalogue/login_source.h"
#include "platform/registry.h"
#include "platform/steam_client.h"
#include "platform/unique_handle.h"

namespace {

std::string TempFolder() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(MAX_PATH, buffer);
  return std::string(buffer, length) + "QorvixLoginSource";  // no trailing separator
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

class LoginSource : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = TempFolder();
    RemoveTree(folder_);
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder_ + "\\config").c_str(), nullptr));
    file_ = folder_ + "\\config\\loginusers.vdf";
  }
  void TearDown() override { RemoveTree(folder_); }

  void WriteLoginFile(const std::string& bytes) {
    const UniqueFile file(CreateFileA(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
  }

  std::string folder_;
  std::string file_;
};

const char kSample[] =
    "\"users\"\n{\n\t\"76561198000000001\"\n\t{\n\t\t\"AccountName\"\t\t\"player_one\"\n\t}\n}\n";

TEST_F(LoginSource, ReturnsTheFileByteForByte) {
  const std::string large = [] {
    std::string text;
    while (text.size() < 200000) text += kSample;
    return text;
  }();
  const std::string cases[] = {
      kSample,
      std::string("\xEF\xBB\xBF\"users\"\r\n{\0}\xFF\x80", 17),  // BOM, CR LF, a zero, invalid UTF-8
      large,
      "x",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    WriteLoginFile(bytes);
    const LoginFileBytes read = ReadLoginFile(folder_);
    EXPECT_EQ(read.Size(), bytes.size());
    EXPECT_TRUE(read.View() == bytes);
  }
}

TEST_F(LoginSource, EmptyWhenThereIsNothingToRead) {
  EXPECT_TRUE(ReadLoginFile(folder_).Empty()) << "no file";
  WriteLoginFile("");
  EXPECT_TRUE(ReadLoginFile(folder_).Empty()) << "zero bytes";
  EXPECT_TRUE(ReadLoginFile(folder_ + "\\elsewhere").Empty()) << "no such folder";
  EXPECT_TRUE(ReadLoginFile("").Empty()) << "no folder at all";
  // The path names a folder, not a file.
  DeleteFileA(file_.c_str());
  ASSERT_TRUE(CreateDirectoryA(file_.c_str(), nullptr));
  EXPECT_TRUE(ReadLoginFile(folder_).Empty()) << "a folder of that name";
}

TEST_F(LoginSource, TakesTheFolderAsStoredWhateverItsSlashes) {
  WriteLoginFile(kSample);
  const std::string forms[] = {
      Slashed(folder_),  // as Steam stores it: C:/.../steam, then \config\loginusers.vdf
      folder_ + "\\",    // a trailing separator gives a doubled one, which Windows accepts
      Slashed(folder_) + "/",
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    EXPECT_EQ(ReadLoginFile(form).View(), kSample);
  }
}

TEST_F(LoginSource, ReadsWhileSteamHoldsTheFileOpen) {
  WriteLoginFile(kSample);
  {
    // Steam may be writing the file: reading shares write access.
    const UniqueFile writer(CreateFileA(file_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(ReadLoginFile(folder_).View(), kSample);
  }
  {
    const UniqueFile writer(
        CreateFileA(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(ReadLoginFile(folder_).View(), kSample);
  }
  {
    // Held without any sharing: the file cannot be opened, which reads as empty.
    const UniqueFile locked(CreateFileA(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    EXPECT_TRUE(ReadLoginFile(folder_).Empty());
  }
}

TEST_F(LoginSource, OpensAGbkFolderOnAChineseSystem) {
  if (GetACP() != 936) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not GBK";
  const std::wstring wideFolder = std::wstring(folder_.begin(), folder_.end()) + L"\\账号";
  ASSERT_TRUE(CreateDirectoryW(wideFolder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((wideFolder + L"\\config").c_str(), nullptr));
  {
    const UniqueFile file(CreateFileW((wideFolder + L"\\config\\loginusers.vdf").c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), kSample, sizeof kSample - 1, &written, nullptr));
  }
  EXPECT_EQ(ReadLoginFile(folder_ + "\\\xD5\xCB\xBA\xC5").View(), kSample);  // 账号 in GBK
}

// The Steam folder comes from the registry. The value is put back afterwards.
TEST_F(LoginSource, ReadsTheFileOfTheRegisteredSteamFolder) {
  const std::string saved = ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue);
  WriteLoginFile(kSample);
  ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, steam::kSteamPathValue, Slashed(folder_)));
  const LoginFileBytes read = ReadLoginUsersFile();
  if (saved.empty()) {
    UniqueRegistryKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Valve\\Steam", 0, KEY_SET_VALUE, key.Put()) == ERROR_SUCCESS) {
      RegDeleteValueA(key.Get(), "SteamPath");
    }
  } else {
    EXPECT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, steam::kSteamPathValue, saved));
  }
  EXPECT_EQ(read.View(), kSample);
}

}  // namespace
