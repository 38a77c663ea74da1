// Starting Steam, the settling pause, the about link, and the switch over the
// real process, registry and start services with stand-in Steams.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>

#include <string>
#include <vector>

#include <memory>

#include "platform/message_pump_win.h"
#include "platform/process_win.h"
#include "platform/unique_handle_win.h"
#include "standin.h"
#include "platform/process_guard_win.h"
#include "app/about_link_win.h"
#include "switching/steam_services_win.h"
#include "switching/switch_sequence.h"
#include "tests/support/key_denial_win.h"
#include "tests/support/message_window_win.h"

namespace {

using standin::Sandbox;
using standin::Utf8;

// ---- StartProcess ------------------------------------------------------------

enum class Program { Given, Empty, Missing };
enum class Folder { Given, Empty };

struct StartCase {
  const char* label;
  Program program;
  Folder folder;
  const char* arguments;  // after "<exe>" as the command line holds it
};

const StartCase kStartCases[] = {
    {"NoArgumentsEndsWithOneBlank", Program::Given, Folder::Given, " "},
    {"ArgumentsAfterTwoBlanks", Program::Given, Folder::Given, "  a b"},
    {"QuotedArgumentKept", Program::Given, Folder::Given, "  -login \"x y\" \"\""},
    {"NoFolderStartsInTheCallersFolder", Program::Given, Folder::Empty, "  -x"},
    {"NoProgramTakesItFromTheCommandLine", Program::Empty, Folder::Given, " -y"},
    {"MissingProgramFails", Program::Missing, Folder::Given, " "},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.label; }

class StartProcessCase : public testing::TestWithParam<StartCase> {};

TEST_P(StartProcessCase, StartsWithExactlyTheCommandLineAndFolder) {
  const StartCase& c = GetParam();
  Sandbox sandbox;
  const std::wstring exe = sandbox.CopySteam(L"steam dir", L"steam.exe");
  const std::wstring folder = sandbox.Root() + L"\\steam dir";
  const std::wstring missing = sandbox.Root() + L"\\nowhere\\steam.exe";
  const std::wstring path = c.program == Program::Missing ? missing : exe;
  const std::string commandLine = "\"" + WideToUtf8(path) + "\"" + c.arguments;

  const std::int32_t pid = StartProcess(c.program == Program::Empty ? L"" : path,
                                        c.folder == Folder::Given ? folder : L"", Utf8ToWide(commandLine));
  if (c.program == Program::Missing) {
    EXPECT_EQ(pid, -1);
    return;
  }
  ASSERT_NE(pid, -1);
  sandbox.Adopt(static_cast<DWORD>(pid));
  const auto lines = sandbox.WaitForLogLines(1);
  ASSERT_EQ(lines.size(), 1u);
  const standin::LogLine logged = standin::SplitLogLine(lines[0]);
  EXPECT_EQ(logged.commandLine, Utf8(Utf8ToWide(commandLine)));

  wchar_t ownFolder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, ownFolder);
  EXPECT_EQ(logged.directory, Utf8(c.folder == Folder::Given ? folder : std::wstring(ownFolder)));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartProcessCase, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) {
                           return std::string(info.param.label);
                         });

// ---- The settling pause -------------------------------------------------------

std::vector<std::pair<UINT, ULONGLONG>> dispatched;
HANDLE firstDispatched = nullptr;  // an event: the first message went through

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_APP) {
    dispatched.emplace_back(message, GetTickCount64());
    SetEvent(firstDispatched);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

ULONGLONG postedAt = 0;

// Posts the second message once the pause has dispatched the first: it
// arrives in the middle of the pause, whatever the machine's load.
DWORD WINAPI PostWhenTheFirstIsThrough(void* window) {
  if (WaitForSingleObject(firstDispatched, 10000) != WAIT_OBJECT_0) return 1;
  postedAt = GetTickCount64();
  PostMessageW(static_cast<HWND>(window), WM_APP + 2, 0, 0);
  return 0;
}

TEST(SettlingPause, DispatchesMessagesUntilTheEndAndKeepsTheQuit) {
  HWND window = test_support::MakeMessageWindow(L"QorvixPauseTest", CountingProc);
  ASSERT_NE(window, nullptr);
  dispatched.clear();
  const UniqueHandle<KernelHandleTraits> event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  firstDispatched = event.Get();

  PostMessageW(window, WM_APP + 1, 0, 0);
  PostQuitMessage(7);
  const UniqueThread poster(CreateThread(nullptr, 0, PostWhenTheFirstIsThrough, window, 0, nullptr));
  // Long against a loaded machine's scheduling delays: the poster has the
  // whole pause to post.
  constexpr ULONGLONG kPauseMs = 2000;
  const ULONGLONG start = GetTickCount64();
  PauseDispatchingMessages(kPauseMs);
  const ULONGLONG end = GetTickCount64();
  WaitForSingleObject(poster.Get(), 2000);

  // The whole pause, whatever arrives (tick counts are coarse: a little slack).
  EXPECT_GE(end - start, kPauseMs - 10);
  // A message waiting at the start and one posted during the pause, each
  // dispatched when it came (well before the end), not at the end.
  ASSERT_EQ(dispatched.size(), 2u);
  EXPECT_EQ(dispatched[0].first, static_cast<UINT>(WM_APP + 1));
  EXPECT_EQ(dispatched[1].first, static_cast<UINT>(WM_APP + 2));
  EXPECT_LT(dispatched[1].second - postedAt, kPauseMs / 2) << "dispatched only at the end of the pause";

  // The quit taken during the pause is back in the queue with its code.
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(window);
}

// After the minimum, the wait goes on until the object is signalled or the
// maximum is reached, still dispatching messages.
struct WaitCase {
  const char* label;
  unsigned minimum, maximum;
  int signalAfter;  // ms after the start, -1 for never
  bool signalled;
  unsigned atLeast, atMost;  // the wait's length (tick counts are coarse: a little slack)
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.label; }

const WaitCase kWaitCases[] = {
    {"SignalledWithinTheMinimumWaitsTheMinimum", 300, 3000, 50, true, 290, 1500},
    {"SignalledAfterTheMinimumEndsThen", 100, 3000, 600, true, 590, 2000},
    {"NeverSignalledEndsAtTheMaximum", 100, 800, -1, false, 790, 2500},
};

struct Later {
  HWND window;
  HANDLE event;
  int signalAfter;
  std::atomic<ULONGLONG> postedAt{0};  // when the message was posted, 0 before
};

DWORD WINAPI PostThenSignal(void* context) {
  Later& later = *static_cast<Later*>(context);
  Sleep(300);
  later.postedAt = GetTickCount64();
  PostMessageW(later.window, WM_APP + 3, 0, 0);
  if (later.signalAfter < 0) return 0;
  if (later.signalAfter > 300) Sleep(static_cast<DWORD>(later.signalAfter - 300));
  SetEvent(later.event);
  return 0;
}

class WaitForObject : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitForObject, WaitsBetweenTheBoundsDispatchingMessages) {
  const WaitCase& c = GetParam();
  HWND window = test_support::MakeMessageWindow(L"QorvixWaitTest", CountingProc);
  ASSERT_NE(window, nullptr);
  dispatched.clear();
  const UniqueProcess event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Later later{window, event.Get(), c.signalAfter};
  // Signalled before the wait begins when the row says so early on: the
  // poster thread signals no earlier than its message.
  if (c.signalAfter >= 0 && c.signalAfter < 300) {
    Sleep(static_cast<DWORD>(c.signalAfter));
    SetEvent(event.Get());
  }
  const ULONGLONG start = GetTickCount64();
  const UniqueThread poster(CreateThread(nullptr, 0, PostThenSignal, &later, 0, nullptr));
  const bool signalled = WaitDispatchingMessages(event.Get(), c.minimum, c.maximum);
  const ULONGLONG end = GetTickCount64();
  const ULONGLONG waited = end - start;
  WaitForSingleObject(poster.Get(), 5000);

  EXPECT_EQ(signalled, c.signalled);
  EXPECT_GE(waited, c.atLeast);
  EXPECT_LE(waited, c.atMost);
  // The message, posted about 300 ms in, was dispatched during the wait
  // whenever it was posted well before the wait's end. On a loaded machine
  // the poster may start late and post after the end: then nothing is said.
  const ULONGLONG posted = later.postedAt;
  if (posted != 0 && posted + 100 <= end) {
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_LE(dispatched[0].second, end);
  }
  DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForObject, testing::ValuesIn(kWaitCases),
                         [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.label); });

// ---- The about link -----------------------------------------------------------

struct ShellCall {
  int calls = 0;
  std::wstring operation, file, parameters;
  const wchar_t* directory = nullptr;
  std::wstring directoryText;
  int show = -1;
} shellCall;

TEST(AboutLink, OpensTheConstantAddressWithTheWindowsFoldersExplorer) {
  shellCall = {};
  OpenMakerPageWith([](const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                       const wchar_t* directory, int show) {
    ++shellCall.calls;
    shellCall.operation = operation ? operation : L"<null>";
    shellCall.file = file ? file : L"<null>";
    shellCall.parameters = parameters ? parameters : L"<null>";
    shellCall.directory = directory;
    shellCall.directoryText = directory ? directory : L"";
    shellCall.show = show;
  });
  // The system's Windows folder: under Remote Desktop GetWindowsDirectory
  // gives a private one without explorer.exe.
  wchar_t windows[MAX_PATH] = {};
  GetSystemWindowsDirectoryW(windows, MAX_PATH);

  EXPECT_EQ(shellCall.calls, 1);
  EXPECT_EQ(shellCall.operation, L"open");
  EXPECT_EQ(shellCall.file, std::wstring(windows) + L"\\explorer.exe");
  EXPECT_EQ(shellCall.parameters, L"" QORVIX_MAKER_PAGE);
  EXPECT_NE(shellCall.directory, nullptr);
  EXPECT_EQ(shellCall.directoryText, L"");
  EXPECT_EQ(shellCall.show, SW_SHOWNORMAL);
}

// Under Wine only (on Windows it would open a real browser): Wine's explorer
// hands a web address to winebrowser, which runs the prefix's browser setting;
// the project's recorder script stands in for the browser and appends each
// address to C:\qorvix-urls.log of the prefix (the Windows environment does
// not reach it).
TEST(AboutLink, ReachesTheBrowserUnderWine) {
  if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) GTEST_SKIP() << "not under Wine";
  const std::wstring recorder = Utf8ToWide(std::string(QORVIX_FIXTURES) + "/../wine/record-url.sh");
  constexpr wchar_t kLog[] = L"C:\\qorvix-urls.log";
  constexpr wchar_t kBrowserKey[] = L"Software\\Wine\\WineBrowser";
  wchar_t saved[1024] = {};
  DWORD savedSize = sizeof(saved);
  const bool hadSetting = RegGetValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers", RRF_RT_REG_SZ, nullptr, saved,
                                       &savedSize) == ERROR_SUCCESS;
  RegSetKeyValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers", REG_SZ, recorder.c_str(),
                  static_cast<DWORD>((recorder.size() + 1) * sizeof(wchar_t)));
  const size_t before = standin::ReadFileBytes(kLog).size();

  OpenMakerPage();
  OpenMakerPage();

  const std::string expected = std::string(QORVIX_MAKER_PAGE) + "\n" + QORVIX_MAKER_PAGE + "\n";
  std::string recorded;
  for (int waited = 0; waited < 10000; waited += 20) {
    recorded = standin::ReadFileBytes(kLog).substr(before);
    if (recorded.size() >= expected.size()) break;
    Sleep(20);
  }
  if (hadSetting) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers", REG_SZ, saved,
                    static_cast<DWORD>((wcslen(saved) + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers");
  }
  // Each press opens the page once more, with exactly the constant address.
  EXPECT_EQ(recorded, expected);
}

// ---- The switch with the real Steam services -----------------------------------

namespace switching {

constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";

void SetText(const wchar_t* name, const std::wstring& value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kSteamKey, name, REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::wstring Text(const wchar_t* name) {
  wchar_t value[512] = {};
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kSteamKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    return L"<none>";
  }
  return value;
}

std::wstring Number(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kSteamKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return L"<none>";
  }
  return std::to_wstring(value);
}

enum class Running { None, Plain, Watched };

// How the process services see the running Steam.
enum class Seen {
  AsItIs,
  SnapshotFailsAfterThePause,  // the look after the pause gets no snapshot
  InAnotherSession,            // the running Steam is another signed-in user's
  EndsSlowly,                  // still there 2 s after it was told to end
  NeverEnds,                   // told to end, but never goes
};

// Which of the two writes Windows refuses (access to Steam's key denied just
// before it, so the real registry service meets the refusal).
enum class Refused { Nothing, AutoLoginUser, RememberPassword };

struct SwitchCase {
  const char* label;
  Running running;
  bool newButton;
  const char* typed;           // UTF-8, as the prompt answers it
  const char* messageTitle;    // UTF-8: the message expected, or null for a launch
  const char* loginUserAfter;  // UTF-8
  Seen seen = Seen::AsItIs;
  unsigned atLeastMs = 0;  // the switch waits at least this long for Steam to go
  Refused refused = Refused::Nothing;
};

// The one value the session list needs: SessionListReader is a bare function
// pointer, so it cannot live in the services below. Every process is in
// session 1, that one in session 2.
DWORD otherSessionPid = 0;
bool Sessions(std::vector<ProcessSession>* sessions) {
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    sessions->push_back({entry.th32ProcessID, entry.th32ProcessID == otherSessionPid ? 2u : 1u});
  }
  return true;
}

// The expected texts are written out here, not taken from the program's table,
// so a wrong byte in its constants shows.

// The real Steam services, seen as `seen` says, with the program's part
// answered here: entry 1 of the selector is player_one and selected, the
// prompt answers `typedName`, the arguments are " -silent". Messages' titles,
// the end and the ids of the Steams started are recorded.
DWORD WINAPI EndInTwoSeconds(void* process) {
  Sleep(2000);
  TerminateProcess(process, 0);
  return 0;
}

class TestServices final : public SteamServices {
 public:
  TestServices(Seen seen, std::string typedName, Refused refused)
      : seen_(seen), typedName_(std::move(typedName)), refused_(refused) {}
  ~TestServices() {
    if (ender_) WaitForSingleObject(ender_.Get(), 5000);
  }

  std::vector<std::string> messages;
  bool ended = false;
  std::vector<DWORD> started;

  void askSteamToEnd() override {
    constexpr std::string_view name = "steam.exe";
    switch (seen_) {
      case Seen::InAnotherSession: awaitEnd(KillProcessByName(name, {&Sessions})); return;
      case Seen::EndsSlowly:
      case Seen::NeverEnds: {
        // As TerminateProcess does with a Steam that takes its time: the
        // handle kept for the wait is signalled only when it is really gone.
        const std::int32_t pid = FindProcessId(name);
        if (pid < 0) return;
        UniqueProcess process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
        if (seen_ == Seen::EndsSlowly) {
          slow_.Reset(OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid)));
          ender_.Reset(CreateThread(nullptr, 0, EndInTwoSeconds, slow_.Get(), 0, nullptr));
        }
        awaitEnd(std::move(process));
        return;
      }
      case Seen::AsItIs:
      case Seen::SnapshotFailsAfterThePause: break;
    }
    SteamServices::askSteamToEnd();
  }
  SteamState steamState() override {
    switch (seen_) {
      case Seen::SnapshotFailsAfterThePause: return SteamStateOfProcessId(kProcessUnknown);
      case Seen::InAnotherSession: return SteamStateOfProcessId(FindProcessId("steam.exe", {&Sessions}));
      case Seen::AsItIs:
      case Seen::EndsSlowly:
      case Seen::NeverEnds: break;
    }
    return SteamServices::steamState();
  }
  bool writeRegistryText(std::string_view path, std::string_view text) override {
    if (refused_ == Refused::AutoLoginUser) Deny();
    return SteamServices::writeRegistryText(path, text);
  }
  bool writeRegistryNumber(std::string_view path, std::uint32_t number) override {
    if (refused_ == Refused::RememberPassword) Deny();
    return SteamServices::writeRegistryNumber(path, number);
  }
  std::int32_t startProcess(std::wstring_view program, std::wstring_view dir, std::wstring_view cmd) override {
    const std::int32_t pid = SteamServices::startProcess(program, dir, cmd);
    if (pid != -1) started.push_back(static_cast<DWORD>(pid));
    return pid;
  }
  bool mainWindowExists() override { return true; }
  std::string selectedAccountName() override { return "player_one"; }
  std::string inputBox(std::string_view, std::string_view) override { return typedName_; }
  std::u16string_view passThroughArguments() override { return u" -silent"; }
  void showMessage(std::string_view title, std::string_view) override { messages.emplace_back(title); }
  bool askToGoOn(std::string_view title, std::string_view) override {
    messages.emplace_back(title);
    return true;
  }
  void endProgram() override { ended = true; }
  void holdWindow(bool) override {}

 private:
  void Deny() { denial_ = std::make_unique<test_support::KeyDenial>(HKEY_CURRENT_USER, kSteamKey, KEY_SET_VALUE); }

  Seen seen_;
  std::string typedName_;
  UniqueProcess slow_;
  UniqueThread ender_;
  Refused refused_;
  std::unique_ptr<test_support::KeyDenial> denial_;  // lifted when the services go
};

const SwitchCase kSwitchCases[] = {
    {"RunningSteamIsReplaced", Running::Plain, false, "", nullptr, "player_one"},
    {"NotRunningSteamIsStarted", Running::None, false, "", nullptr, "player_one"},
    {"NewAccountWithChineseName", Running::Plain, true, " 账号 ", nullptr, " 账号 "},
    {"NewAccountNameOutsideAnyCodePage", Running::None, true, "who?김𠮷😀", nullptr, "who?김𠮷😀"},
    {"SteamThatStaysLeavesTheRegistry", Running::Watched, false, "", "Steam仍在运行", "old"},
    {"SteamThatCannotBeSeenLeavesTheRegistry", Running::Plain, false, "", "Steam仍在运行", "old",
     Seen::SnapshotFailsAfterThePause},
    {"AnotherUsersSteamIsLeftAlone", Running::Plain, false, "", nullptr, "player_one", Seen::InAnotherSession},
    // TerminateProcess returns before the process is gone.
    {"SteamThatEndsSlowlyIsWaitedFor", Running::Plain, false, "", nullptr, "player_one", Seen::EndsSlowly, 1990},
    {"SteamThatNeverEndsIsRefusedAfterTheBound", Running::Plain, false, "", "Steam仍在运行", "old", Seen::NeverEnds,
     kSteamEndWaitMilliseconds - 10},
    {"AutoLoginUserRefusedWritesNothing", Running::Plain, false, "", "写入失败", "old", Seen::AsItIs, 0,
     Refused::AutoLoginUser},
    {"RememberPasswordRefusedAfterTheName", Running::Plain, false, "", "写入失败", "player_one", Seen::AsItIs, 0,
     Refused::RememberPassword},
    {"NewAccountRememberPasswordRefused", Running::None, true, "new_one", "写入失败", "new_one", Seen::AsItIs, 0,
     Refused::RememberPassword},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }

class SwitchWithSteam : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchWithSteam, EndsSteamWritesTheNameAndStartsIt) {
  const SwitchCase& c = GetParam();
  Sandbox sandbox;
  const std::wstring steamDir = sandbox.Root() + L"\\steam dir";
  const std::wstring steamExe = sandbox.CopySteam(L"steam dir", L"steam.exe");
  RegDeleteTreeW(HKEY_CURRENT_USER, kSteamKey);
  SetText(L"SteamExe", steamExe);
  SetText(L"SteamPath", steamDir);
  SetText(L"AutoLoginUser", L"old");
  SetText(L"Language", L"schinese");

  HANDLE old = nullptr;
  if (c.running == Running::Plain) {
    old = sandbox.Start(sandbox.CopySteam(L"old", L"Steam.exe"));
    ASSERT_EQ(sandbox.WaitForLogLines(1).size(), 1u);
  } else if (c.running == Running::Watched) {
    const std::wstring ready = sandbox.Root() + L"\\ready";
    sandbox.Start(sandbox.Copy(L"steam_watcher", L"watcher", L"steam_watcher.exe"),
                  L"\"" + sandbox.CopySteam(L"old", L"steam.exe") + L"\" 20 \"" + ready + L"\"");
    ASSERT_EQ(sandbox.WaitForLogLines(1).size(), 1u);
  }
  const size_t linesBefore = sandbox.WaitForLogLines(0).size();

  if (c.seen == Seen::InAnotherSession) otherSessionPid = GetProcessId(old);
  std::vector<std::string> messages;
  bool ended = false;
  std::vector<DWORD> started;
  {
    TestServices services(c.seen, std::string(c.typed), c.refused);
    const ULONGLONG start = GetTickCount64();
    if (c.newButton) {
      SwitchToNewAccount(services);
    } else {
      SwitchToSelectedAccount(services);
    }
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_GE(took, c.atLeastMs);
    // Never much beyond the bound, whatever Steam does.
    EXPECT_LT(took, kSteamEndWaitMilliseconds + 3000u);
    messages = services.messages;
    ended = services.ended;
    started = services.started;
  }
  for (DWORD pid : started) sandbox.Adopt(pid);
  // Whatever the watcher started again in the meantime ends with the sandbox.
  if (const std::int32_t again = FindProcessId("steam.exe"); again != -1) sandbox.Adopt(static_cast<DWORD>(again));

  EXPECT_EQ(Utf8(Text(L"AutoLoginUser")), c.loginUserAfter);
  EXPECT_EQ(Text(L"Language"), L"schinese");
  if (c.messageTitle) {
    EXPECT_EQ(messages, std::vector<std::string>{std::string(c.messageTitle)});
    EXPECT_FALSE(ended);
    EXPECT_EQ(Number(L"RememberPassword"), L"<none>");
    EXPECT_TRUE(started.empty());
    if (c.running != Running::Watched) {  // the watcher starts its copies itself
      EXPECT_EQ(sandbox.WaitForLogLines(0).size(), linesBefore) << "a Steam was started";
    }
    if (old && c.refused != Refused::Nothing) {
      EXPECT_EQ(WaitForSingleObject(old, 0), WAIT_OBJECT_0) << "Steam is ended before the writes";
    }
  } else {
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(ended);
    EXPECT_EQ(Number(L"RememberPassword"), L"1");
    if (old && c.seen == Seen::InAnotherSession) {
      EXPECT_EQ(WaitForSingleObject(old, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "another user's Steam was ended";
    } else if (old) {
      EXPECT_EQ(WaitForSingleObject(old, 0), WAIT_OBJECT_0) << "the running Steam was not ended";
    }
    const auto lines = sandbox.WaitForLogLines(linesBefore + 1);
    ASSERT_EQ(lines.size(), linesBefore + 1);
    const standin::LogLine logged = standin::SplitLogLine(lines.back());
    EXPECT_EQ(logged.commandLine, "\"" + Utf8(steamExe) + "\"  -silent");
    EXPECT_EQ(logged.directory, Utf8(steamDir));
    EXPECT_EQ(logged.autoLoginUser, c.loginUserAfter);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, kSteamKey);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchWithSteam, testing::ValuesIn(kSwitchCases),
                         [](const testing::TestParamInfo<SwitchCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace switching

}  // namespace
