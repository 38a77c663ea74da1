// Starting Steam, the settling pause, the about link, and the switch over the
// real process, registry and start services with stand-in Steams.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_pump.h"
#include "platform/process.h"
#include "standin.h"
#include "switching/about_link.h"
#include "switching/steam_services.h"
#include "switching/switch_sequence.h"

namespace {

using standin::Sandbox;
using standin::Utf8;

void EndProcess(std::int32_t pid) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!process) return;
  TerminateProcess(process, 0);
  WaitForSingleObject(process, 2000);
  CloseHandle(process);
}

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

class StartProcessCase : public testing::TestWithParam<StartCase> {};

TEST_P(StartProcessCase, StartsWithExactlyTheCommandLineAndFolder) {
  const StartCase& c = GetParam();
  Sandbox sandbox;
  const std::wstring exe = sandbox.CopySteam(L"steam dir", L"steam.exe");
  const std::wstring folder = sandbox.Root() + L"\\steam dir";
  const std::wstring missing = sandbox.Root() + L"\\nowhere\\steam.exe";
  const std::wstring path = c.program == Program::Missing ? missing : exe;
  const std::string commandLine = "\"" + standin::ToGbk(path) + "\"" + c.arguments;

  const std::int32_t pid = StartProcess(c.program == Program::Empty ? "" : standin::ToGbk(path),
                                        c.folder == Folder::Given ? standin::ToGbk(folder) : "", commandLine);
  if (c.program == Program::Missing) {
    EXPECT_EQ(pid, -1);
    return;
  }
  ASSERT_NE(pid, -1);
  sandbox.Adopt(static_cast<DWORD>(pid));
  const auto lines = sandbox.WaitForLogLines(1);
  ASSERT_EQ(lines.size(), 1u);
  const standin::LogLine logged = standin::SplitLogLine(lines[0]);
  EXPECT_EQ(logged.commandLine, Utf8(standin::FromGbk(commandLine)));

  wchar_t ownFolder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, ownFolder);
  EXPECT_EQ(logged.directory, Utf8(c.folder == Folder::Given ? folder : std::wstring(ownFolder)));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartProcessCase, testing::ValuesIn(kStartCases),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.label); });

// ---- The settling pause -------------------------------------------------------

std::vector<std::pair<UINT, ULONGLONG>> dispatched;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_APP) {
    dispatched.emplace_back(message, GetTickCount64());
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

DWORD WINAPI PostLater(void* window) {
  Sleep(100);
  PostMessageW(static_cast<HWND>(window), WM_APP + 2, 0, 0);
  return 0;
}

TEST(SettlingPause, DispatchesMessagesUntilTheEndAndKeepsTheQuit) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"QorvixPauseTest";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  dispatched.clear();

  PostMessageW(window, WM_APP + 1, 0, 0);
  PostQuitMessage(7);
  HANDLE poster = CreateThread(nullptr, 0, PostLater, window, 0, nullptr);
  const ULONGLONG start = GetTickCount64();
  PauseDispatchingMessages(300);
  const ULONGLONG end = GetTickCount64();
  WaitForSingleObject(poster, 2000);
  CloseHandle(poster);

  // The whole pause, whatever arrives (tick counts are coarse: a little slack).
  EXPECT_GE(end - start, 290u);
  // A message waiting at the start and one posted halfway through, each
  // dispatched when it came, not at the end.
  ASSERT_EQ(dispatched.size(), 2u);
  EXPECT_EQ(dispatched[0].first, static_cast<UINT>(WM_APP + 1));
  EXPECT_EQ(dispatched[1].first, static_cast<UINT>(WM_APP + 2));
  EXPECT_LT(dispatched[1].second, end - 100);

  // The quit taken during the pause is back in the queue with its code.
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(window);
}

// ---- The about link -----------------------------------------------------------

struct ShellCall {
  int calls = 0;
  std::string operation, file, parameters;
  const char* directory = nullptr;
  std::string directoryText;
  int show = -1;
} shellCall;

TEST(AboutLink, OpensTheConstantAddressWithTheWindowsFoldersExplorer) {
  shellCall = {};
  OpenMakerPageWith([](const char* operation, const char* file, const char* parameters, const char* directory,
                       int show) {
    ++shellCall.calls;
    shellCall.operation = operation ? operation : "<null>";
    shellCall.file = file ? file : "<null>";
    shellCall.parameters = parameters ? parameters : "<null>";
    shellCall.directory = directory;
    shellCall.directoryText = directory ? directory : "";
    shellCall.show = show;
  });
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);

  EXPECT_EQ(shellCall.calls, 1);
  EXPECT_EQ(shellCall.operation, "open");
  EXPECT_EQ(shellCall.file, std::string(windows) + "\\explorer.exe");
  EXPECT_EQ(shellCall.parameters, QORVIX_MAKER_PAGE);
  EXPECT_NE(shellCall.directory, nullptr);
  EXPECT_EQ(shellCall.directoryText, "");
  EXPECT_EQ(shellCall.show, SW_SHOWNORMAL);
}

}  // namespace
