// DLLs of Windows' own names planted beside qorvix.exe, as files in a
// Downloads folder can be: the program loads oleacc, ole32 and oleaut32 when
// a screen reader (or the touch keyboard, an input method, Magnifier) first
// asks for its accessible objects, and wtsapi32 when it looks for the running
// Steam's session, and must take them from System32 only.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "toolkit/com_ptr_win.h"
#include "toolkit/toolkit_win.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids_win.h"

namespace {

using namespace e2e;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The DLLs the program loads at run time, each planted: the stand-in DLL under
// each name (it leaves "<its name>.loaded" beside itself when loaded).
constexpr const wchar_t* kPlanted[] = {L"oleacc.dll", L"ole32.dll", L"wtsapi32.dll"};
// The ones that Windows would take from the program's folder if the program
// asked by bare name, and that Wine is told to take so too. Not ole32: on
// Windows it is a known DLL, always System32's; under Wine, made native-first,
// Wine's own oleacc and shell32 would take their ole32 import from the
// program's folder (Wine resolves a System32 DLL's imports along the default
// path, where Windows searches System32 for them), which is Wine's doing and
// not the program's. So ole32 lies planted under Wine's own order, as a known
// DLL does on Windows.
constexpr const wchar_t* kSearchedByName[] = {L"oleacc.dll", L"wtsapi32.dll"};

// A folder holding a copy of qorvix.exe, the library loader and the planted
// DLLs; removed with the object.
class PlantedFolder {
 public:
  PlantedFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"qorvix-planted-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
    copied_ = CopyFileW(QorvixExe().c_str(), (*this / L"qorvix.exe").c_str(), FALSE) &&
              CopyFileW(FakeExe(L"library_loader").c_str(), (*this / L"library_loader.exe").c_str(), FALSE);
    for (const wchar_t* name : kPlanted)
      copied_ = CopyFileW(test_support::PlantedDllPath().c_str(), (*this / name).c_str(), FALSE) && copied_;
  }
  ~PlantedFolder() {
    for (const wchar_t* name : {L"qorvix.exe", L"library_loader.exe"}) DeleteFileW((*this / name).c_str());
    for (const wchar_t* name : kPlanted) {
      DeleteFileW((*this / name).c_str());
      DeleteFileW(Marker(name).c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }
  bool Copied() const { return copied_; }
  std::wstring operator/(const wchar_t* name) const { return path_ + L"\\" + name; }
  // The planted DLLs that were loaded, "" for none.
  std::string Loaded() const {
    std::string loaded;
    for (const wchar_t* name : kPlanted)
      if (Exists(Marker(name))) loaded += WideToUtf8(name) + " ";
    return loaded;
  }
  void Forget() const {
    for (const wchar_t* name : kPlanted) DeleteFileW(Marker(name).c_str());
  }

 private:
  std::wstring Marker(const wchar_t* name) const { return *this / name + L".loaded"; }
  std::wstring path_;
  bool copied_ = true;
};

// Wine's per-program DLL order: the planted DLLs native (a file's) first, then
// Wine's own, for the programs named; taken back when the object goes.
class WineNativeFirst {
 public:
  explicit WineNativeFirst(std::initializer_list<const wchar_t*> programs) : programs_(programs) {
    for (const wchar_t* program : programs_) {
      for (const wchar_t* dll : kSearchedByName) {
        const std::wstring name(dll, std::wcslen(dll) - 4);  // without ".dll"
        RegSetKeyValueW(HKEY_CURRENT_USER, (Key(program) + L"\\DllOverrides").c_str(), name.c_str(), REG_SZ,
                        L"native,builtin", sizeof(L"native,builtin"));
      }
    }
  }
  ~WineNativeFirst() {
    for (const wchar_t* program : programs_) {
      RegDeleteTreeW(HKEY_CURRENT_USER, Key(program).c_str());
      RegDeleteKeyW(HKEY_CURRENT_USER, Key(program).c_str());
    }
  }
  WineNativeFirst(const WineNativeFirst&) = delete;
  WineNativeFirst& operator=(const WineNativeFirst&) = delete;

 private:
  static std::wstring Key(const wchar_t* program) {
    return std::wstring(L"Software\\Wine\\AppDefaults\\") + program;
  }
  std::vector<const wchar_t*> programs_;
};

// oleacc, ole32 and oleaut32 are loaded when a screen reader first asks for
// the window's objects (ole32 also for the about link), wtsapi32 when a switch
// looks for the running Steam's session: none of them from the program's folder.
TEST(DllPlanting, DllsBesideTheProgramAreNeverLoaded) {
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  SteamFolder steam;
  ASSERT_TRUE(steam.WriteLoginUsersFromFixture(L"loginusers_2024_mostrecent.vdf"));
  const std::wstring steamExe = steam.InstallStandIn();
  steam.Register(steamExe);
  PlantedFolder folder;
  ASSERT_TRUE(folder.Copied());
  // Under Wine a DLL of a name it has built in is taken from Wine unless the
  // native copy comes first; this asks for the order Windows follows for a
  // DLL that is not a known one (the program's folder before System32), for
  // the two programs only. Windows ignores the key.
  const WineNativeFirst nativeFirst({L"library_loader.exe", L"qorvix.exe"});

  // Without a restricted search, each plant is taken: otherwise the system
  // under test prefers its own copy anyway and this test could show nothing.
  std::string notTaken;
  for (const wchar_t* name : kSearchedByName) {
    Process loader = Launch(folder / L"library_loader.exe", name);
    ASSERT_TRUE(loader.Started());
    loader.WaitForExit();
    if (folder.Loaded().find(WideToUtf8(name)) == std::string::npos) notTaken += WideToUtf8(name) + " ";
  }
  if (!notTaken.empty())
    GTEST_SKIP() << "this system never loads these planted DLLs by their bare names: " << notTaken;
  folder.Forget();

  StandInLog log;
  Process running = Launch(steamExe, L"", log.Env(), steam.Path());
  ASSERT_TRUE(running.Started());
  ASSERT_EQ(log.WaitForEntries(1).size(), 1u) << "the stand-in did not come up";
  Process app = Launch(folder / L"qorvix.exe", L"", log.Env());
  ASSERT_TRUE(app.Started());
  HWND window = WaitForMainWindow(app.Pid());
  ASSERT_NE(window, nullptr);
  // A screen reader's first requests: the main window's object (the program
  // loads oleacc, ole32 and oleaut32 for it) and the selector's.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    ComPtr<IAccessible> host;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), host.PutVoid())));
    long children = 0;
    EXPECT_EQ(host->get_accChildCount(&children), S_OK);
    EXPECT_EQ(children, 6 + 2) << "the program's own object answered";
    ComPtr<IAccessible> selector;
    EXPECT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(GetDlgItem(window, kAccountSelectorId), OBJID_CLIENT,
                                                     __uuidof(IAccessible), selector.PutVoid())));
  }
  CoUninitialize();
  // A switch with Steam running: its session is looked up, Steam ended and
  // started again, and the program ends.
  ASSERT_TRUE(ClickButton(window, kStartButtonId));
  EXPECT_EQ(app.WaitForExit(), 0);
  EXPECT_EQ(log.WaitForEntries(2).size(), 2u) << "the switch did not go through";
  EXPECT_EQ(folder.Loaded(), "") << "qorvix.exe loaded DLLs planted beside it";
  app.Kill();
  running.Kill();
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
}

}  // namespace
