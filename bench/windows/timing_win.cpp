// Whole-process timings under Wine (or Windows), median of several runs:
//   start-up: from CreateProcess to the first visible top-level window, for
//             qorvix.exe (with a small Steam set-up) and for a bare window;
//   switch:   from the start button's click to a process named steam.exe
//             (the stand-in) running, less the fixed 500 ms pause.
// Usage: qorvix_timing.exe [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/toolkit.h"
#include "tests/e2e/driver.h"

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

// Milliseconds from CreateProcess to the window of that class being visible;
// negative when it did not come up within 20 s.
double TimeToWindow(const std::wstring& exe, const wchar_t* className) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const double started = NowMs();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  double shown = -1;
  HWND window = nullptr;
  while (NowMs() - started < 20000) {
    window = VisibleWindowOfClass(process.dwProcessId, className);
    if (window != nullptr) {
      shown = NowMs() - started;
      break;
    }
    Sleep(1);
  }
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return shown;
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

void Print(const char* what, const Summary& s) {
  std::printf("%-44s median %7.1f ms  (min %7.1f, max %7.1f, %d runs)\n", what, s.median, s.min, s.max, s.runs);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  e2e::SteamFolder folder;
  folder.WriteLoginUsersFromFixture(L"loginusers_2024_mostrecent.vdf");
  const std::wstring steamExe = folder.InstallStandIn();
  e2e::DeleteSteamKey();
  folder.Register(steamExe);
  e2e::StandInLog log;

  const std::wstring bare = e2e::BuildDir() + L"\\bench\\bare_window.exe";
  std::vector<double> bareTimes, qorvixTimes, switchTimes;
  // One run of each first, unmeasured: the first start of an exe under Wine
  // pays for loading it from disk.
  TimeToWindow(bare, L"BareWindow");
  TimeToWindow(e2e::QorvixExe(), kHostWindowClass);
  for (int i = 0; i < runs; ++i) {
    const double b = TimeToWindow(bare, L"BareWindow");
    const double q = TimeToWindow(e2e::QorvixExe(), kHostWindowClass);
    if (b >= 0) bareTimes.push_back(b);
    if (q >= 0) qorvixTimes.push_back(q);
  }
  for (int i = 0; i < runs; ++i) {
    const double s = TimeSwitch(folder, log);
    if (s >= 0) switchTimes.push_back(s - 500.0);
  }
  e2e::DeleteSteamKey();

  Print("start-up to window shown: bare window", Summarise(bareTimes));
  Print("start-up to window shown: qorvix.exe", Summarise(qorvixTimes));
  Print("start pressed -> steam.exe running, - 500 ms", Summarise(switchTimes));
  const bool complete = static_cast<int>(bareTimes.size()) == runs && static_cast<int>(qorvixTimes.size()) == runs &&
                        static_cast<int>(switchTimes.size()) == runs;
  return complete ? 0 : 1;
}
