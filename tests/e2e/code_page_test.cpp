// Qorvix on Windows of any display language: the same table of Steam folders
// and arguments runs under the ANSI code pages 936 (Chinese), 1252 (English),
// 932 (Japanese) and 949 (Korean). Steam's folder is named in Chinese, Japanese
// or Hangul, and Qorvix's own arguments hold Chinese, kana, Hangul and an emoji
// with blanks and quotes; one row types a Chinese account name at the new
// button; one row lists names that no 8-bit code page holds (a persona beyond
// the BMP, an account `who?`). Whatever the code page, the list comes up from
// that folder with every name exactly as Steam stores it, the account name is
// stored as the characters it holds, and Steam is started from that folder with
// exactly the arguments Qorvix got.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/toolkit_win.h"
#include "resources/languages/languages.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids_win.h"

namespace {

using namespace e2e;

// A login file and what the window shows of it: the selector's entries, the
// preselected one (0-based), its persona name and last login (shown after the
// labels' prefixes), and the account the start button writes.
struct Login {
  const wchar_t* fixture;
  std::vector<std::wstring> listed;
  int preselected;
  const wchar_t* account;
  const wchar_t* nickname;
  SYSTEMTIME lastLogin;
};

// Steam's 2022-2026 layout with three remembered accounts; zhang_san (张三) is
// the most recent and preselected.
const Login kLogin2024 = {
    L"loginusers_2024_mostrecent.vdf", {L"player_one", L"zhang_san", L"player_three"}, 1, L"zhang_san", L"张三",
    {2023, 11, 0, 14, 0, 0, 0, 0}};  // 1700000000 at UTC
// `who?` (persona 𠮷野家) is the most recent.
const Login kExactNames = {
    L"loginusers_exact_names.vdf", {L"kim_minjun", L"who?", L"ace_pro", L"Ünïcödé ß"}, 1, L"who?", L"\U00020BB7野家",
    {2024, 6, 0, 10, 0, 0, 0, 0}};  // 1718000000 at UTC

struct Row {
  const char* name;
  const wchar_t* steamFolder;                // below a temporary folder
  const wchar_t* qorvixArguments;            // Qorvix's command line after its own path
  const wchar_t* passedOn;                   // what follows `"<SteamExe>" ` on Steam's command line
  std::vector<std::wstring> steamArguments;  // the same, as Steam splits it
  const wchar_t* typedName = nullptr;        // switch by the new button to this name, not by start
  const Login* login = &kLogin2024;
};

const Row kRows[] = {
    {"ChineseFolder",
     L"游戏\\Steam",
     L"-login 张三 \"张 三\"",
     L" -login 张三 \"张 三\"",
     {L"-login", L"张三", L"张 三"}},
    {"JapaneseFolder",
     L"ゲーム\\Steam",
     L"ゲーム \"say \\\"ゲーム\\\"\" ｶﾅ",
     L" ゲーム \"say \\\"ゲーム\\\"\" ｶﾅ",
     {L"ゲーム", L"say \"ゲーム\"", L"ｶﾅ"}},
    {"HangulFolder",
     L"게임 폴더\\Steam",
     L"한국어 \"\" \U0001F600 \"\U0001F600 한\"",
     L" 한국어 \"\" \U0001F600 \"\U0001F600 한\"",
     {L"한국어", L"", L"\U0001F600", L"\U0001F600 한"},
     L"玩家一号"},
    {"ExactNames",
     L"\U00020BB7野家\\Steam",
     L"who? \"Ace\U0001F600Pro?\"",
     L" who? Ace\U0001F600Pro?",
     {L"who?", L"Ace\U0001F600Pro?"},
     nullptr,
     &kExactNames},
};

struct CodePageCase {
  UINT codePage;
  Row row;
};
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.row.name << " on " << c.codePage; }

std::vector<CodePageCase> RowsOn(UINT codePage) {
  std::vector<CodePageCase> cases;
  for (const Row& row : kRows) cases.push_back({codePage, row});
  return cases;
}

// Wine's locale gives both the code page and the display language, and the
// labels and the prompt speak that language: the table of each code page's
// language, and the last login (1700000000 at UTC) as that language shows it.
const UiTexts& TextsOn(UINT codePage) {
  return TextsFor(codePage == 936   ? Language::SimplifiedChinese
                  : codePage == 932 ? Language::Japanese
                  : codePage == 949 ? Language::Korean
                                    : Language::English);
}
std::string LastLoginDateOn(UINT codePage, const SYSTEMTIME& date) {
  if (codePage == 936)
    return std::to_string(date.wYear) + "年" + std::to_string(date.wMonth) + "月" + std::to_string(date.wDay) + "日";
  wchar_t text[80] = {};
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 80, nullptr);
  return WideToUtf8(text);
}

// The executable files of the running processes with that name.
std::vector<std::wstring> ImagesOf(std::wstring_view exeName) {
  std::vector<std::wstring> images;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return images;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (!SameText(entry.szExeFile, exeName)) continue;
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID)) {
      wchar_t image[MAX_PATH * 2] = {};
      DWORD size = MAX_PATH * 2;
      if (QueryFullProcessImageNameW(process, 0, image, &size)) images.emplace_back(image, size);
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
  return images;
}

class CodePageTest : public ::testing::TestWithParam<CodePageCase> {
 protected:
  void TearDown() override {
    app_.Kill();
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
  }

  SteamFolder temp_;        // holds Steam's folder; removed with it
  SteamFolder qorvixHome_;  // Qorvix's own current folder
  StandInLog log_;
  Process app_;
};

TEST_P(CodePageTest, ListsFromTheFolderAndHandsSteamItsExactArguments) {
  const CodePageCase& c = GetParam();
  const Login& login = *c.row.login;
  // The harness picks the code page by the suite's name (tests/CMakeLists.txt).
  ASSERT_EQ(GetACP(), c.codePage) << "Wine does not run in the code page this suite asked for";

  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  std::wstring steamFolder = temp_.Path();
  for (std::wstring rest = c.row.steamFolder;;) {
    const size_t slash = rest.find(L'\\');
    steamFolder += L"\\" + rest.substr(0, slash);
    ASSERT_TRUE(CreateDirectoryW(steamFolder.c_str(), nullptr)) << WideToUtf8(steamFolder);
    if (slash == std::wstring::npos) break;
    rest.erase(0, slash + 1);
  }
  ASSERT_TRUE(CreateDirectoryW((steamFolder + L"\\config").c_str(), nullptr));
  const std::wstring loginFile = steamFolder + L"\\config\\loginusers.vdf";
  ASSERT_TRUE(CopyFileW(FixturePath(login.fixture).c_str(), loginFile.c_str(), FALSE));
  const std::wstring steamExe = steamFolder + L"\\steam.exe";
  ASSERT_TRUE(CopyFileW(FakeExe(L"steam").c_str(), steamExe.c_str(), FALSE));
  // As Steam registers itself: forward slashes, beside values of its own.
  ASSERT_TRUE(SetSteamText(L"SteamPath", ForwardSlashes(steamFolder)));
  ASSERT_TRUE(SetSteamText(L"SteamExe", ForwardSlashes(steamExe)));
  ASSERT_TRUE(SetSteamText(L"Language", L"koreana"));
  ASSERT_TRUE(SetSteamText(L"AutoLoginUser", L"old_login"));
  ASSERT_TRUE(SetSteamDword(L"RememberPassword", 0));
  const RegistrySnapshot before = SnapshotSteamKey();
  const std::string loginBytes = ReadFileBytes(loginFile);
  ASSERT_FALSE(loginBytes.empty());

  app_ = Launch(QorvixExe(), c.row.qorvixArguments, log_.Env(), qorvixHome_.Path());
  ASSERT_TRUE(app_.Started());
  HWND window = WaitForMainWindow(app_.Pid());
  ASSERT_NE(window, nullptr) << "no main window";

  const ComboContents selector = ReadCombo(window, kAccountSelectorId);
  EXPECT_EQ(JoinForMessage(selector.items), JoinForMessage(login.listed))
      << "the list of the login file below Steam's folder";
  EXPECT_EQ(selector.selected, login.preselected);
  const UiTexts& texts = TextsOn(c.codePage);
  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kNicknameLabelId))),
            texts.nicknamePrefix + WideToUtf8(login.nickname));
  EXPECT_EQ(WideToUtf8(TextOf(GetDlgItem(window, kLastLoginLabelId))),
            texts.lastLoginPrefix + LastLoginDateOn(c.codePage, login.lastLogin));

  // The account name comes back from the toolkit as UTF-8 and is written as
  // the same characters in UTF-16, whatever the system's code page.
  const std::wstring account = c.row.typedName ? c.row.typedName : login.account;
  if (c.row.typedName) {
    ASSERT_TRUE(ClickButton(window, kNewButtonId));
    HWND prompt = WaitForDialog(app_.Pid(), Utf8ToWide(texts.newAccountTitle));
    ASSERT_NE(prompt, nullptr) << "no name prompt";
    ASSERT_TRUE(TypeInto(prompt, kInputBoxEditId, c.row.typedName));
    ASSERT_TRUE(PressDialogButton(prompt, IDOK));
  } else {
    ASSERT_TRUE(ClickButton(window, kStartButtonId));
  }
  EXPECT_EQ(app_.WaitForExit(), 0) << "Qorvix should end with exit code 0 once Steam is started";
  const auto entries = log_.WaitForEntries(1);
  ASSERT_EQ(entries.size(), 1u) << "Steam was not started exactly once";
  const StandInLog::Entry& started = entries.back();

  // Steam's command line, read back as Steam splits it, in its own folder.
  EXPECT_EQ(WideToUtf8(started.commandLine), WideToUtf8(L"\"" + ForwardSlashes(steamExe) + L"\" " + c.row.passedOn));
  EXPECT_EQ(JoinForMessage(ArgumentsOf(started.commandLine)), JoinForMessage(c.row.steamArguments));
  EXPECT_TRUE(SamePath(started.directory, steamFolder))
      << "started in " << WideToUtf8(started.directory) << ", expected " << WideToUtf8(steamFolder);
  const std::vector<std::wstring> images = ImagesOf(L"steam.exe");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(SamePath(images[0], steamExe)) << WideToUtf8(images[0]);
  EXPECT_EQ(WideToUtf8(started.autoLoginUser), WideToUtf8(account));

  // AutoLoginUser as REG_SZ with its zero, RememberPassword the DWORD 1, and
  // nothing else of Steam's changed.
  const RegistrySnapshot after = SnapshotSteamKey();
  RegistrySnapshot expected = before;
  for (RegistryEntry& entry : expected) {
    if (!entry.subKey.empty()) continue;
    if (SameText(entry.name, L"AutoLoginUser")) {
      entry.data.assign(reinterpret_cast<const BYTE*>(account.c_str()),
                        reinterpret_cast<const BYTE*>(account.c_str() + account.size() + 1));
    } else if (SameText(entry.name, L"RememberPassword")) {
      entry.data = {1, 0, 0, 0};
    }
  }
  EXPECT_EQ(DescribeChanges(expected, after), "");
  EXPECT_EQ(ReadFileBytes(loginFile), loginBytes) << "loginusers.vdf changed";
}

// One instantiation per code page; its name selects the locale Wine starts in.
INSTANTIATE_TEST_SUITE_P(OnCodePage936, CodePageTest, ::testing::ValuesIn(RowsOn(936)),
                         [](const auto& info) { return std::string(info.param.row.name); });
INSTANTIATE_TEST_SUITE_P(OnCodePage1252, CodePageTest, ::testing::ValuesIn(RowsOn(1252)),
                         [](const auto& info) { return std::string(info.param.row.name); });
INSTANTIATE_TEST_SUITE_P(OnCodePage932, CodePageTest, ::testing::ValuesIn(RowsOn(932)),
                         [](const auto& info) { return std::string(info.param.row.name); });
INSTANTIATE_TEST_SUITE_P(OnCodePage949, CodePageTest, ::testing::ValuesIn(RowsOn(949)),
                         [](const auto& info) { return std::string(info.param.row.name); });

}  // namespace
