// Reading Steam's login file from a Steam folder, with real files in a private
// temporary folder that each case rebuilds.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/login_file_win.h"
#include "app/program_state_win.h"
#include "app/account_controls_win.h"
#include "catalogue/login_source.h"
#include "platform/registry_win.h"
#include "steam/steam_client_win.h"
#include "toolkit/toolkit_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"
#include "resources/control_ids_win.h"
#include "tests/support/files_win.h"
#include "tests/win/toolkit_test_support.h"

namespace {

std::string TempFolder() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(MAX_PATH, buffer);
  return std::string(buffer, length) + "QorvixLoginSource";  // no trailing separator
}

void RemoveTree(const std::string& folder) { test_support::RemoveTree(Utf8ToWide(folder)); }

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

const char kSample[] = "\"users\"\n{\n\t\"76561198000000001\"\n\t{\n\t\t\"AccountName\"\t\t\"player_one\"\n\t}\n}\n";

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
    const LoginFileBytes read = ReadLoginFile(Utf8ToWide(folder_));
    EXPECT_EQ(read.View().size(), bytes.size());
    EXPECT_TRUE(read.View() == bytes);
  }
}

TEST_F(LoginSource, EmptyWhenThereIsNothingToRead) {
  EXPECT_TRUE(ReadLoginFile(Utf8ToWide(folder_)).Empty()) << "no file";
  WriteLoginFile("");
  EXPECT_TRUE(ReadLoginFile(Utf8ToWide(folder_)).Empty()) << "zero bytes";
  EXPECT_TRUE(ReadLoginFile(Utf8ToWide(folder_ + "\\elsewhere")).Empty()) << "no such folder";
  EXPECT_TRUE(ReadLoginFile(L"").Empty()) << "no folder at all";
  // Larger than any Steam file is read.
  WriteLoginFile(std::string(steam::kFileMaxBytes + 1, ' '));
  EXPECT_TRUE(ReadLoginFile(Utf8ToWide(folder_)).Empty()) << "over the size limit";
  // The path names a folder, not a file.
  DeleteFileA(file_.c_str());
  ASSERT_TRUE(CreateDirectoryA(file_.c_str(), nullptr));
  EXPECT_TRUE(ReadLoginFile(Utf8ToWide(folder_)).Empty()) << "a folder of that name";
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
    EXPECT_EQ(ReadLoginFile(Utf8ToWide(form)).View(), kSample);
  }
}

TEST_F(LoginSource, ReadsWhileSteamHoldsTheFileOpen) {
  WriteLoginFile(kSample);
  {
    // Steam may be writing the file: reading shares write access.
    const UniqueFile writer(CreateFileA(file_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(ReadLoginFile(Utf8ToWide(folder_)).View(), kSample);
  }
  {
    const UniqueFile writer(
        CreateFileA(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(ReadLoginFile(Utf8ToWide(folder_)).View(), kSample);
  }
  {
    // Held without any sharing: the file cannot be opened, which reads as empty.
    const UniqueFile locked(CreateFileA(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    EXPECT_TRUE(ReadLoginFile(Utf8ToWide(folder_)).Empty());
  }
}

// The folder goes from the registry to CreateFileW as UTF-16: a name in any
// script opens, whatever the system's code page (this suite runs under the
// default one; the code-page tests run the same under the others).
TEST_F(LoginSource, OpensAFolderNamedInAnyScript) {
  for (const wchar_t* name : {L"账号", L"ゲーム", L"게임", L"\U0001F600"}) {
    const std::wstring wideFolder = Utf8ToWide(folder_) + L"\\" + name;
    SCOPED_TRACE(WideToUtf8(name));
    ASSERT_TRUE(CreateDirectoryW(wideFolder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((wideFolder + L"\\config").c_str(), nullptr));
    {
      const UniqueFile file(CreateFileW((wideFolder + L"\\config\\loginusers.vdf").c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_ALWAYS, 0, nullptr));
      ASSERT_TRUE(file);
      DWORD written = 0;
      ASSERT_TRUE(WriteFile(file.Get(), kSample, sizeof kSample - 1, &written, nullptr));
    }
    EXPECT_EQ(ReadLoginFile(wideFolder).View(), kSample);
  }
}

// Points SteamPath at a folder for the life of the object, then puts it back.
class SteamPathOverride {
 public:
  explicit SteamPathOverride(const std::string& folder)
      : saved_(ReadRegistryText(HKEY_CURRENT_USER, steam::kSteamPathValue)) {
    EXPECT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, steam::kSteamPathValue, folder));
  }
  ~SteamPathOverride() {
    if (!saved_.empty()) {
      EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", REG_SZ, saved_.c_str(),
                                static_cast<DWORD>((saved_.size() + 1) * sizeof(wchar_t))),
                ERROR_SUCCESS);
      return;
    }
    UniqueRegistryKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Valve\\Steam", 0, KEY_SET_VALUE, key.Put()) == ERROR_SUCCESS) {
      RegDeleteValueA(key.Get(), "SteamPath");
    }
  }

 private:
  std::wstring saved_;
};

TEST_F(LoginSource, ReadsTheFileOfTheRegisteredSteamFolder) {
  WriteLoginFile(kSample);
  const SteamPathOverride steamPath(Slashed(folder_));
  EXPECT_EQ(ReadLoginUsersFile().value().View(), kSample);
}

// ---- From the login file to the main window's selector and labels --------------

// Closes the message boxes this process shows while it lives, keeping their
// title and text (UTF-16), so that a load that reports can be run unattended.
class MessageBoxCatcher {
 public:
  struct Seen {
    std::wstring title, text;
  };
  MessageBoxCatcher() : watcher_([this] { Watch(); }) {}
  ~MessageBoxCatcher() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
  }
  std::vector<Seen> Boxes() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    return seen_;
  }

 private:
  void Watch() {
    while (!stop_) {
      EnumWindows(
          [](HWND hwnd, LPARAM self) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            wchar_t cls[16] = {};
            GetClassNameW(hwnd, cls, 16);
            auto* catcher = reinterpret_cast<MessageBoxCatcher*>(self);
            if (pid != GetCurrentProcessId() || std::wstring(cls) != L"#32770" || !IsWindowVisible(hwnd))
              return TRUE;
            for (HWND handled : catcher->handled_) {
              if (handled == hwnd) return TRUE;  // already told to close
            }
            catcher->handled_.push_back(hwnd);
            wchar_t title[256] = {}, text[512] = {};
            GetWindowTextW(hwnd, title, 256);
            GetDlgItemTextW(hwnd, 0xFFFF, text, 512);
            catcher->seen_.push_back({title, text});
            PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(this));
      Sleep(20);
    }
  }

  std::atomic<bool> stop_{false};
  std::vector<Seen> seen_;
  std::vector<HWND> handled_;
  std::thread watcher_;
};

// A 2024-style file: the last-used account is marked "MostRecent"; one account
// keeps no password; one display name is Chinese (UTF-8 in the file).
const char kThreeAccounts[] =
    "\"users\"\n{\n"
    "\t\"76561198000000001\"\n\t{\n"
    "\t\t\"AccountName\"\t\t\"player_one\"\n\t\t\"PersonaName\"\t\t\"One\"\n"
    "\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\"AllowAutoLogin\"\t\t\"1\"\n"
    "\t\t\"MostRecent\"\t\t\"0\"\n\t\t\"Timestamp\"\t\t\"1600000000\"\n\t}\n"
    "\t\"76561198000000002\"\n\t{\n"
    "\t\t\"AccountName\"\t\t\"player_two\"\n\t\t\"PersonaName\"\t\t\"\xE5\xB0\x8F\xE6\x98\x8E\"\n"  // 小明
    "\t\t\"RememberPassword\"\t\t\"1\"\n\t\t\"AllowAutoLogin\"\t\t\"1\"\n"
    "\t\t\"MostRecent\"\t\t\"1\"\n\t\t\"Timestamp\"\t\t\"1700000000\"\n\t}\n"
    "\t\"76561198000000003\"\n\t{\n"
    "\t\t\"AccountName\"\t\t\"forgotten\"\n\t\t\"PersonaName\"\t\t\"Gone\"\n"
    "\t\t\"RememberPassword\"\t\t\"0\"\n\t\t\"MostRecent\"\t\t\"1\"\n"
    "\t\t\"Timestamp\"\t\t\"1500000000\"\n\t}\n"
    "}\n";

// The program state's selector and labels on a hidden host window, as the main
// window has them before it is shown.
class CatalogueLoad : public LoginSource {
 protected:
  void SetUp() override {
    LoginSource::SetUp();
    GlobalInit();
    ASSERT_TRUE(Init("微软雅黑", 12));
    ProgramState& state = State();
    host_ = state.mainWindow.CreateHostWindow("Qorvix V1.2", 272, 215, false, true);
    ASSERT_NE(host_, nullptr);
    state.mainWindowHandle = host_;
    state.accountSelector.Create(host_, {.x = 15, .y = 39, .width = 242, .height = 200, .id = kAccountSelectorId});
    state.nicknameLabel.Create(
        host_, {.x = 15, .y = 70, .width = 242, .height = 20, .text = "用户昵称: ", .id = kNicknameLabelId});
    state.lastLoginLabel.Create(
        host_, {.x = 15, .y = 95, .width = 242, .height = 20, .text = "上次登入: ", .id = kLastLoginLabelId});
    state.accountTable.clear();
  }
  void TearDown() override {
    ProgramState& state = State();
    if (host_ && IsWindow(host_)) toolkit_test::DestroyHost(host_);
    state.accountSelector.Destroy();
    state.nicknameLabel.Destroy();
    state.lastLoginLabel.Destroy();
    state.mainWindow.Destroy();
    state.mainWindowHandle = nullptr;
    state.accountTable.clear();
    LoginSource::TearDown();
  }

  static std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (int n = 1; n <= State().accountSelector.ItemCount(); ++n)
      entries.push_back(State().accountSelector.ItemText(n));
    return entries;
  }

  HWND host_ = nullptr;
};

TEST_F(CatalogueLoad, ListsPreselectsAndFollowsTheSelection) {
  WriteLoginFile(kThreeAccounts);
  const SteamPathOverride steamPath(Slashed(folder_));
  MessageBoxCatcher boxes;
  ProgramState& state = State();
  state.accountTable = LoadAccountTable(ReadLoginUsersFile().value(), host_);
  FillAccountSelector(state.accountTable, AccountControlsOf(state));
  EXPECT_TRUE(boxes.Boxes().empty());

  EXPECT_EQ(state.accountTable.size(), 3u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"player_one", "player_two"}));
  EXPECT_EQ(state.accountSelector.CurSel(), 2);
  EXPECT_EQ(state.nicknameLabel.Text(), "用户昵称: 小明");
  EXPECT_EQ(state.lastLoginLabel.Text(), "上次登入: 2023年11月14日");  // at UTC

  state.accountSelector.SetCurSel(1);
  ShowAccountDetails(state.accountTable, AccountControlsOf(state));
  EXPECT_EQ(state.nicknameLabel.Text(), "用户昵称: One");
  EXPECT_EQ(state.lastLoginLabel.Text(), "上次登入: 2020年9月13日");
}

TEST_F(CatalogueLoad, AMissingFileLeavesAnEmptyListSilently) {
  const SteamPathOverride steamPath(Slashed(folder_));
  MessageBoxCatcher boxes;
  ProgramState& state = State();
  state.accountTable = LoadAccountTable(ReadLoginUsersFile().value(), host_);
  FillAccountSelector(state.accountTable, AccountControlsOf(state));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(State().accountTable.empty());
  EXPECT_EQ(State().accountSelector.ItemCount(), 0);
  EXPECT_EQ(State().nicknameLabel.Text(), "用户昵称: ");
  EXPECT_EQ(State().lastLoginLabel.Text(), "上次登入: ");
}

TEST_F(CatalogueLoad, AnUnreadableFileIsReportedAndLeavesTheTableEmpty) {
  // Cut off before its closing braces: the rewritten text is no JSON object.
  WriteLoginFile("\"users\"\n{\n\t\"1001\"\n\t{\n\t\t\"AccountName\"\t\t\"a\"\n\t\t\"RememberPassword\"\t\t\"1\"\n");
  const SteamPathOverride steamPath(Slashed(folder_));
  MessageBoxCatcher boxes;
  ProgramState& state = State();
  state.accountTable = LoadAccountTable(ReadLoginUsersFile().value(), host_);
  const std::vector<MessageBoxCatcher::Seen> seen = boxes.Boxes();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, L"失败");
  EXPECT_EQ(seen[0].text, L"数据解析失败 / 本机无任何可用的账户信息");
  EXPECT_TRUE(State().accountTable.empty());
  FillAccountSelector(state.accountTable, AccountControlsOf(state));
  EXPECT_EQ(State().accountSelector.ItemCount(), 0);
}

}  // namespace
