// A DLL of Windows' own name planted beside qorvix.exe, as a file in a
// Downloads folder can be: the program loads oleacc, ole32 and oleaut32 when
// a screen reader (or the touch keyboard, an input method, Magnifier) first
// asks for its accessible objects, and must take them from System32 only.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include "platform/com_ptr.h"
#include "platform/toolkit.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids.h"

namespace {

using namespace e2e;

constexpr char kNoAccounts[] = "\"users\"\n{\n}\n";

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A folder holding a copy of qorvix.exe, the library loader and the planted
// oleacc.dll; removed with the object.
class PlantedFolder {
 public:
  PlantedFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"qorvix-planted-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
    for (const auto& [from, name] :
         {std::pair{QorvixExe(), L"qorvix.exe"}, std::pair{FakeExe(L"library_loader"), L"library_loader.exe"},
          std::pair{test_support::PlantedDllPath(), L"oleacc.dll"}}) {
      const std::wstring to = path_ + L"\\" + name;
      copied_ = CopyFileW(from.c_str(), to.c_str(), FALSE) && copied_;
    }
  }
  ~PlantedFolder() {
    for (const wchar_t* name : {L"qorvix.exe", L"library_loader.exe", L"oleacc.dll", L"oleacc.dll.loaded"})
      DeleteFileW((path_ + L"\\" + name).c_str());
    RemoveDirectoryW(path_.c_str());
  }
  bool Copied() const { return copied_; }
  std::wstring operator/(const wchar_t* name) const { return path_ + L"\\" + name; }
  bool PlantLoaded() const { return Exists(path_ + L"\\oleacc.dll.loaded"); }
  void Forget() const { DeleteFileW((path_ + L"\\oleacc.dll.loaded").c_str()); }

 private:
  std::wstring path_;
  bool copied_ = true;
};

// Wine's per-program DLL order: oleacc native (a file's) first, then Wine's
// own, for the programs named; taken back when the object goes.
class WineNativeFirst {
 public:
  explicit WineNativeFirst(std::initializer_list<const wchar_t*> programs) : programs_(programs) {
    for (const wchar_t* program : programs_) {
      RegSetKeyValueW(HKEY_CURRENT_USER, (Key(program) + L"\\DllOverrides").c_str(), L"oleacc", REG_SZ,
                      L"native,builtin", sizeof(L"native,builtin"));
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

TEST(DllPlanting, AnOleaccBesideTheProgramIsNeverLoaded) {
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
  SteamFolder steam;
  ASSERT_TRUE(steam.WriteLoginUsers(kNoAccounts));
  steam.Register(steam.InstallStandIn());
  PlantedFolder folder;
  ASSERT_TRUE(folder.Copied());
  // Under Wine a DLL of a name it has built in is taken from Wine unless the
  // native copy comes first; this asks for the order Windows follows for a
  // DLL that is not a known one (the program's folder before System32), for
  // the two programs only. Windows ignores the key.
  const WineNativeFirst nativeFirst({L"library_loader.exe", L"qorvix.exe"});

  // Without a restricted search, the plant is taken: otherwise the system
  // under test prefers its own copy anyway and this test could show nothing.
  {
    Process loader = Launch(folder / L"library_loader.exe", L"oleacc.dll");
    ASSERT_TRUE(loader.Started());
    loader.WaitForExit();
  }
  if (!folder.PlantLoaded()) GTEST_SKIP() << "this system never loads a planted oleacc.dll by its bare name";
  folder.Forget();

  Process app = Launch(folder / L"qorvix.exe");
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
  EXPECT_FALSE(folder.PlantLoaded()) << "qorvix.exe loaded the oleacc.dll planted beside it";
  app.Kill();
  app.WaitForExit();
  KillProcessesNamed(L"steam.exe");
  DeleteSteamKey();
}

}  // namespace
