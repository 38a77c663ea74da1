// Whole-process timings under Wine (or Windows), median of several runs:
//   start-up: from CreateProcess to the window visible and idle (shown,
//             WaitForInputIdle returned, nothing of it left to paint), for
//             qorvix.exe (with a small Steam set-up), for the floor (a program
//             that shows the same window and nothing more) and for a bare
//             window, interleaved so that the machine's load hits them alike;
//             with each process's peak working set at that moment;
//   switch:   from the start button's click to a process named steam.exe
//             (the stand-in) running, less the fixed 500 ms pause.
// A driver built with start-up marks also prints, for qorvix.exe and the
// floor, the median time of each mark from process start.
// Usage: qorvix_timing.exe [runs]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "toolkit/toolkit_win.h"
#include "platform/unique_handle_win.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids_win.h"

namespace {

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Summary {
  double median = 0, min = 0, max = 0;
  int runs = 0;
};

Summary Summarise(std::vector<double> samples) {
  Summary s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  s.runs = static_cast<int>(samples.size());
  s.min = samples.front();
  s.max = samples.back();
  const size_t n = samples.size();
  s.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  return s;
}

HWND VisibleWindowOfClass(DWORD pid, const wchar_t* className) {
  for (HWND window : e2e::VisibleWindowsOf(pid)) {
    if (e2e::ClassOf(window) == className) return window;
  }
  return nullptr;
}

BOOL CALLBACK NoteUnpainted(HWND child, LPARAM lParam) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(lParam) = true;
  return TRUE;
}

// True while the window or one of its visible children still has something to paint.
bool PaintPending(HWND window) {
  bool pending = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  if (!pending) EnumChildWindows(window, NoteUnpainted, reinterpret_cast<LPARAM>(&pending));
  return pending;
}

struct StartupRun {
  double ready = -1;  // ms from CreateProcess to visible and idle; negative when it never was
  double peakWorkingSetMb = 0;
  bool firstFrameComplete = false;      // qorvix.exe only: list filled, entry selected, both labels filled
  std::map<std::string, double> marks;  // ms from CreateProcess, with start-up marks only
};

// The marks that the program wrote to `file`: one line per step, its name and
// the performance counter, as ms since `startedTicks`.
std::map<std::string, double> ReadMarks(const std::wstring& file, LONGLONG startedTicks) {
  std::map<std::string, double> marks;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const std::string text = e2e::ReadFileBytes(file);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t space = line.rfind(' ');
    if (space == std::string::npos) continue;
    const long long ticks = std::atoll(line.c_str() + space + 1);
    // A step that comes again (a later paint) keeps its first time.
    marks.emplace(line.substr(0, space),
                  1000.0 * static_cast<double>(ticks - startedTicks) / static_cast<double>(frequency.QuadPart));
  }
  return marks;
}

bool FirstFrameComplete(HWND main) {
  const e2e::ComboContents combo = e2e::ReadCombo(main, kAccountSelectorId);
  const std::wstring nickname = e2e::ReadControl(main, kNicknameLabelId).text;
  const std::wstring lastLogin = e2e::ReadControl(main, kLastLoginLabelId).text;
  // The labels' texts before an account's details fill them end in ": ".
  return combo.count > 0 && combo.selected >= 0 && nickname.size() > 0 && nickname.back() != L' ' &&
         lastLogin.size() > 0 && lastLogin.back() != L' ';
}

// Starts `exe` and times it to its window of that class being visible and idle.
StartupRun TimeStartup(const std::wstring& exe, const wchar_t* className, const std::wstring& marksFile = L"") {
  StartupRun run;
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!marksFile.empty()) DeleteFileW(marksFile.c_str());
  LARGE_INTEGER startedTicks;
  QueryPerformanceCounter(&startedTicks);
  const double started = NowMs();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return run;
  }
  const UniqueThread thread(process.hThread);
  const UniqueProcess owned(process.hProcess);
  HWND window = nullptr;
  while (NowMs() - started < 20000) {
    window = VisibleWindowOfClass(process.dwProcessId, className);
    if (window != nullptr) break;
    Sleep(1);
  }
  if (window != nullptr && WaitForInputIdle(process.hProcess, 20000) == 0) {
    // Idle can come before the window is shown (anything that peeks at an
    // empty queue counts), and what the window does on its first messages
    // (a mouse move over it, say) can ask for more paint: ready once a round
    // trip through its message queue leaves nothing to paint.
    DWORD_PTR ignored;
    while (NowMs() - started < 20000) {
      if (PaintPending(window)) {
        Sleep(1);
        continue;
      }
      if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored)) break;
      if (!PaintPending(window)) {
        run.ready = NowMs() - started;
        break;
      }
    }
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
    run.peakWorkingSetMb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
  if (window != nullptr && className == std::wstring(kHostWindowClass))
    run.firstFrameComplete = FirstFrameComplete(window);
  if (!marksFile.empty()) run.marks = ReadMarks(marksFile, startedTicks.QuadPart);
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  return run;
}

double TimeSwitch(const e2e::SteamFolder& folder, const e2e::StandInLog& log) {
  e2e::KillProcessesNamed(L"steam.exe");
  e2e::Process qorvix = e2e::LaunchQorvix(L"", log.Env());
  HWND main = e2e::WaitForMainWindow(qorvix.Pid());
  if (main == nullptr) return -1;
  const double pressed = NowMs();
  e2e::ClickButton(main, kStartButtonId);
  double running = -1;
  while (NowMs() - pressed < 20000) {
    if (e2e::CountProcessesNamed(L"steam.exe") > 0) {
      running = NowMs() - pressed;
      break;
    }
    Sleep(1);
  }
  qorvix.WaitForExit();
  e2e::KillProcessesNamed(L"steam.exe");
  (void)folder;
  return running;
}

// A shortcut's switch (`--account`, no window): from the start of qorvix.exe
// until the running Steam has been ended, which a window would come before.
double TimeShortcut(const std::wstring& steamExe, const e2e::SteamFolder& folder, const e2e::StandInLog& log) {
  e2e::KillProcessesNamed(L"steam.exe");
  e2e::Process steam = e2e::Launch(steamExe, L"", log.Env(), folder.Path());
  if (!steam.Started()) return -1;
  Sleep(300);
  // Started as TimeStartup starts a program: no wait for its input to idle.
  const std::wstring exe = e2e::QorvixExe();
  std::wstring commandLine = L"\"" + exe + L"\" --account zhang_san";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const double started = NowMs();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  const UniqueThread thread(process.hThread);
  const UniqueProcess owned(process.hProcess);
  double ended = -1;
  if (WaitForSingleObject(steam.Handle(), 20000) == WAIT_OBJECT_0) ended = NowMs() - started;
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  e2e::KillProcessesNamed(L"steam.exe");
  return ended;
}

void Print(const char* what, const Summary& s) {
  std::printf("%-46s median %7.1f ms  (min %7.1f, max %7.1f, %d runs)\n", what, s.median, s.min, s.max, s.runs);
}

struct Program {
  const char* label;
  std::wstring exe;
  const wchar_t* className;
  std::vector<double> ready, peakMb;
  std::map<std::string, std::vector<double>> marks;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  e2e::SteamFolder folder;
  folder.WriteLoginUsersFromFixture(L"loginusers_2024_mostrecent.vdf");
  const std::wstring steamExe = folder.InstallStandIn();
  e2e::DeleteSteamKey();
  folder.Register(steamExe);
  e2e::StandInLog log;

  // The floor shows the same window and does nothing else (floor_window_win.cpp).
  Program floor{"floor", e2e::BuildDir() + L"\\bench\\floor_window.exe", L"FloorWindow", {}, {}, {}};
  Program bare{"bare window", e2e::BuildDir() + L"\\bench\\bare_window.exe", L"BareWindow", {}, {}, {}};
  Program qorvix{"qorvix.exe", e2e::QorvixExe(), kHostWindowClass, {}, {}, {}};
  Program* programs[] = {&floor, &bare, &qorvix};

#ifdef QORVIX_STARTUP_MARKS
  // qorvix.exe built with start-up marks writes them to the file this names.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring marksFile = std::wstring(temp) + L"qorvix-startup-marks.txt";
  SetEnvironmentVariableW(L"QORVIX_STARTUP_MARKS_FILE", marksFile.c_str());
#else
  const std::wstring marksFile;
#endif
  int incompleteFrames = 0;
  std::vector<double> shortcutTimes;

  // One run of each first, unmeasured: the first start of an exe under Wine
  // pays for loading it from disk.
  for (Program* program : programs) TimeStartup(program->exe, program->className);
  // Interleaved, so that whatever else the machine does hits all three alike;
  // the rounds go through the six orders of the three, so that each follows
  // each other one equally often (the end of a process still costs the next
  // one), and a pause before each start lets the last one's end settle.
  static const int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
  for (int i = 0; i < runs; ++i) {
    for (int k = 0; k < 3; ++k) {
      Program* program = programs[kOrders[i % 6][k]];
      Sleep(300);
      const bool isQorvix = program == &qorvix;
      const StartupRun run = TimeStartup(program->exe, program->className, marksFile);
      if (run.ready < 0) continue;
      program->ready.push_back(run.ready);
      program->peakMb.push_back(run.peakWorkingSetMb);
      if (isQorvix && !run.firstFrameComplete) ++incompleteFrames;
      for (const auto& [step, ms] : run.marks) program->marks[step].push_back(ms);
      program->marks["~ visible and idle"].push_back(run.ready);
    }
    // In the same rounds, so that the machine's load hits it as the window.
    const double shortcut = TimeShortcut(steamExe, folder, log);
    if (shortcut >= 0) shortcutTimes.push_back(shortcut);
  }
  std::vector<double> switchTimes;
  for (int i = 0; i < runs; ++i) {
    const double s = TimeSwitch(folder, log);
    if (s >= 0) switchTimes.push_back(s - 500.0);
  }
  e2e::DeleteSteamKey();

  for (Program* program : programs) {
    const std::string what = std::string("start-up to visible and idle: ") + program->label;
    Print(what.c_str(), Summarise(program->ready));
  }
  const double floorMedian = Summarise(floor.ready).median;
  if (floorMedian > 0) {
    std::printf("ratio to the floor: qorvix.exe %.2fx, bare window %.2fx\n",
                Summarise(qorvix.ready).median / floorMedian, Summarise(bare.ready).median / floorMedian);
  }
  for (Program* program : programs) {
    std::printf("peak working set: %-28s median %6.1f MB\n", program->label, Summarise(program->peakMb).median);
  }
  const double floorMb = Summarise(floor.peakMb).median;
  if (floorMb > 0)
    std::printf("peak working set ratio: qorvix.exe / floor %.2fx\n", Summarise(qorvix.peakMb).median / floorMb);
  if (incompleteFrames > 0)
    std::printf("qorvix.exe: %d runs were idle before the list and labels were filled\n", incompleteFrames);
  for (Program* program : programs) {
    if (program->marks.size() < 2) continue;
    std::vector<std::pair<double, std::string>> ordered;
    for (const auto& [step, times] : program->marks) ordered.emplace_back(Summarise(times).median, step);
    std::sort(ordered.begin(), ordered.end());
    std::printf("start-up marks of %s (median ms from CreateProcess):\n", program->label);
    for (const auto& [ms, step] : ordered) std::printf("  %8.1f  %s\n", ms, step.c_str());
  }
  Print("start pressed -> steam.exe running, - 500 ms", Summarise(switchTimes));
  Print("--account: start-up -> running Steam ended", Summarise(shortcutTimes));
  bool complete = static_cast<int>(switchTimes.size()) == runs && incompleteFrames == 0;
  for (Program* program : programs) complete = complete && static_cast<int>(program->ready.size()) == runs;
  // Without the window, Steam is ended sooner than the window would have shown.
  const double shortcutMedian = Summarise(shortcutTimes).median;
  const double windowMedian = Summarise(qorvix.ready).median;
  std::printf("--account ends Steam before the window would show (%.1f < %.1f ms): %s\n", shortcutMedian,
              windowMedian, shortcutMedian < windowMedian ? "yes" : "NO");
  complete = complete && static_cast<int>(shortcutTimes.size()) == runs && shortcutMedian < windowMedian;
  return complete ? 0 : 1;
}
