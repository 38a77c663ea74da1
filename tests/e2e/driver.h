#pragma once
// Drives the real qorvix.exe from outside, as a user would: sets up Steam's
// registry key and folder, starts the program, finds its windows, reads and
// operates its controls, and watches the Steam stand-in. Runs under Wine (or
// Windows) in the same desktop as the program; every wait polls every 10 ms up
// to a timeout, so a missing window fails a test instead of hanging it.
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_window_layout.h"
#include "resources/languages/languages.h"
#include "resources/languages/texts_win.h"
#include "tests/support/build_paths.h"
#include "tests/support/files_win.h"
#include "tests/support/key_denial_win.h"
#include "tests/support/text_conversion.h"

namespace e2e {

inline constexpr wchar_t kMainWindowTitle[] = L"Qorvix V1.2";
inline constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";
// How long the driver waits for anything of the program: a window to show, an
// answer to a message it sends. Messages are sent with SMTO_NORMAL, never
// SMTO_ABORTIFHUNG: a program that has not read its queue for 5 s counts as
// hung, and on a loaded machine a starting program can be that slow, so its
// answer is waited for rather than given up on.
inline constexpr DWORD kDefaultTimeoutMs = 10000;

// Polls `done` every 10 ms until it holds or the time is up; its last answer.
template <typename Check>
bool PollUntil(DWORD timeoutMs, Check done) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

// ---- Where things are ----------------------------------------------------------

// The benchmarks' build folder: the parent of the folder that holds the
// timing driver.
std::wstring BuildDir();
// The programs as the build made them (paths handed over by CMake).
std::wstring QorvixExe();                      // qorvix.exe
std::wstring FakeExe(std::wstring_view name);  // the stand-in <name>.exe
// A file below tests/fixtures, as Wine sees the Linux path (Z:\...).
std::wstring FixturePath(std::wstring_view relative);

using test_support::ReadFileBytes;  // empty when missing
using test_support::RemoveTree;
bool WriteFileBytes(const std::wstring& path, std::string_view bytes);
using test_support::Utf8ToWide;
using test_support::WideToUtf8;

// ---- The language the program speaks here ---------------------------------------

// qorvix.exe takes its texts from the table of the display language that the
// system reports to the user: the tests ask the system the same question and
// map the answer with a mapping of their own, so that they expect what the
// program must show on this system (Wine: the locale, LANG; Windows: the
// user's display language).
Language SystemLanguage();
const UiTexts& SystemTexts();
// The Windows edition's own texts of that language.
const WindowsTexts& SystemWindowsTexts();
// A text of those tables as the window shows it, in UTF-16.
std::wstring SystemText(const char* UiTexts::*text);
std::wstring SystemText(const char* WindowsTexts::*text);
// Where the main window's controls must sit in that language, at 96 DPI
// (the geometry written in the driver, the widths of the language's table).
MainWindowLayout SystemLayout();
// A last-login date as the window writes it in that language: Simplified
// Chinese as <year>年<month>月<day>日, every other language in the user's
// short date format as the system gives it (GetDateFormatEx).
std::wstring LoginDateText(int year, int month, int day);

// ---- Steam's registry key --------------------------------------------------------

// One value of the key or of a key below it; subKey is relative ("" = the key).
struct RegistryEntry {
  std::wstring subKey;
  std::wstring name;
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const RegistryEntry&) const = default;
};
// Every value below HKCU\Software\Valve\Steam, keys included (a key shows as an
// entry with an empty name and type REG_NONE), in a stable order.
using RegistrySnapshot = std::vector<RegistryEntry>;

void DeleteSteamKey();                                              // the whole tree; no error when it is not there
bool SetSteamText(std::wstring_view name, std::wstring_view text);  // REG_SZ
bool SetSteamDword(std::wstring_view name, DWORD value);
bool SetSteamRaw(std::wstring_view name, DWORD type, const void* data, DWORD size);
RegistrySnapshot SnapshotSteamKey();
// Readable list of what differs ("" when nothing does), for test messages.
std::string DescribeChanges(const RegistrySnapshot& before, const RegistrySnapshot& after);
// A string value as stored (REG_SZ / REG_EXPAND_SZ), or nothing.
bool ReadSteamText(std::wstring_view name, std::wstring& text);

// Access to Steam's key denied to everyone while the object lives.
class SteamKeyDenial : public test_support::KeyDenial {
 public:
  explicit SteamKeyDenial(REGSAM access) : KeyDenial(HKEY_CURRENT_USER, kSteamKey, access) {}
};

// ---- A temporary Steam folder ----------------------------------------------------

// A fresh folder under %TEMP% with a config subfolder; removed with the object.
class SteamFolder {
 public:
  SteamFolder();
  ~SteamFolder();
  SteamFolder(const SteamFolder&) = delete;
  SteamFolder& operator=(const SteamFolder&) = delete;

  const std::wstring& Path() const { return path_; }  // no trailing backslash
  std::wstring LoginUsersPath() const;                // <path>\config\loginusers.vdf
  bool WriteLoginUsers(std::string_view bytes) const;
  bool WriteLoginUsersFromFixture(std::wstring_view relative) const;
  // Copies the stand-in <build>\fakes\steam.exe in as `fileName`; returns its path.
  std::wstring InstallStandIn(std::wstring_view fileName = L"steam.exe") const;
  // Sets SteamPath (and SteamExe unless empty) as Steam does: forward slashes.
  void Register(std::wstring_view steamExe) const;

 private:
  std::wstring path_;
};

std::wstring ForwardSlashes(std::wstring path);

// ---- Comparing what the stand-in Steam reports -----------------------------------

// Equal as Windows compares names: ordinal, case ignored.
bool SameText(std::wstring_view a, std::wstring_view b);
// A folder or file path as the stand-in, the registry and the process list name
// it compare alike: either slash, no trailing separator, case ignored.
bool SamePath(std::wstring_view a, std::wstring_view b);
// The arguments after the program path, as the receiving program splits them.
std::vector<std::wstring> ArgumentsOf(const std::wstring& commandLine);
// "[a][b]...", in UTF-8, for failure messages.
std::string JoinForMessage(const std::vector<std::wstring>& texts);

// ---- The program ---------------------------------------------------------------

class Process {
 public:
  Process() = default;
  Process(HANDLE handle, DWORD pid) : handle_(handle), pid_(pid) {}
  ~Process();  // ends the process if it still runs
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return handle_ != nullptr; }
  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return handle_; }
  // The exit code once the process has ended within the timeout, else -1
  // (the process keeps running).
  long long WaitForExit(DWORD timeoutMs = kDefaultTimeoutMs) const;
  bool Running() const;
  void Kill();

 private:
  HANDLE handle_ = nullptr;
  DWORD pid_ = 0;
};

using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

// Starts `exe` with the command line `"exe" arguments` (arguments as given,
// already quoted where needed), the current environment plus `extra`, in
// `directory` (empty = ours), in `job` when one is given, and waits until it
// is idle for input. Not Started() when it cannot be started.
Process Launch(const std::wstring& exe, const std::wstring& arguments = L"", const Environment& extra = {},
               const std::wstring& directory = L"", HANDLE job = nullptr);
inline Process LaunchQorvix(const std::wstring& arguments = L"", const Environment& extra = {}) {
  return Launch(QorvixExe(), arguments, extra);
}

// ---- Windows of the program --------------------------------------------------

// The main window of that process, or null after the timeout.
HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs = kDefaultTimeoutMs);
// A visible dialog (#32770) of that process with exactly that title, or null.
HWND WaitForDialog(DWORD pid, std::wstring_view title, DWORD timeoutMs = kDefaultTimeoutMs);
// Top-level windows of that process, any class: all of them, or the visible ones.
std::vector<HWND> TopLevelWindowsOf(DWORD pid);
std::vector<HWND> VisibleWindowsOf(DWORD pid);
// True when the window is destroyed or hidden within the timeout.
bool WaitUntilGone(HWND window, DWORD timeoutMs = kDefaultTimeoutMs);

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);  // WM_GETTEXT with a timeout
// A window's rectangle relative to the top-left corner of `reference`'s window rect.
RECT RectRelativeTo(HWND window, HWND reference);

struct DialogButton {
  int id = 0;
  std::wstring text;
};
struct DialogContents {
  std::wstring title;
  std::wstring text;                  // the static with id 0xFFFF (a message box's message)
  std::vector<DialogButton> buttons;  // in child order
};
DialogContents ReadDialog(HWND dialog);

struct ControlInfo {
  HWND hwnd = nullptr;
  std::wstring className;
  RECT rect{};  // relative to the main window's top-left corner
  std::wstring text;
  DWORD style = 0;
};
ControlInfo ReadControl(HWND parent, int id);

struct ComboContents {
  int count = -1;
  int selected = -1;  // 0-based as the control counts, CB_ERR (-1) for none
  std::vector<std::wstring> items;
};
ComboContents ReadCombo(HWND parent, int id);
// Selects entry `index` (0-based) and tells the parent, as a user's pick does.
bool ChooseComboEntry(HWND parent, int id, int index);

// Posts a click to a button (never sent: a button that opens a modal box would
// block the sender until the box is closed).
bool ClickButton(HWND parent, int id);
bool PressDialogButton(HWND dialog, int id);
bool TypeInto(HWND parent, int id, std::wstring_view text);

// A mouse click at a point given relative to the window's top-left corner, as
// the window would receive it: client mouse messages where the window reports
// client area, non-client ones (with the hit-test code) elsewhere.
bool ClickAt(HWND window, POINT windowPoint);
// A click worked out ahead (the window's answer to the hit test at the point),
// to be posted later when the window may be too busy to answer at once.
struct ClickPoint {
  POINT windowPoint{};
  LRESULT hit = HTNOWHERE;
};
ClickPoint ClickPointOf(HWND window, POINT windowPoint);
bool PostClickAt(HWND window, const ClickPoint& click);
// The caption strip's close button: its point relative to the window's top-left.
POINT CloseButtonPoint(HWND window);
bool ClickCloseButton(HWND window);

// Tooltip tools of the process, read from its tooltip windows.
struct TooltipTool {
  HWND tooltip = nullptr;
  HWND owner = nullptr;  // TOOLINFO hwnd
  UINT_PTR id = 0;       // TOOLINFO uId (the control's handle with TTF_IDISHWND)
  UINT flags = 0;
  std::wstring text;
};
std::vector<TooltipTool> ReadTooltips(DWORD pid);
// The tooltip text for a control (a tool whose id or owner is that control), or "".
std::wstring TooltipTextFor(DWORD pid, HWND control);

// Keys pressed together, as a user's fingers do (each held while the next goes
// down, let go in reverse), through the system's input queue (SendInput) into
// the window, which is brought to the front first. False when it does not come
// to the front or the input is refused.
bool PressKeys(HWND window, std::initializer_list<WORD> keys);
// A visible top-level window of that class of the process, or null after the timeout.
HWND WaitForWindowOfClass(DWORD pid, std::wstring_view className, DWORD timeoutMs = kDefaultTimeoutMs);

// WM_NCHITTEST at a point given relative to the window's top-left corner.
LRESULT HitTest(HWND window, POINT windowPoint);

// ---- The Steam stand-in ------------------------------------------------------

// The stand-in's log: one line per start (command line, TAB, current
// directory, TAB, AutoLoginUser it saw). The environment entries to hand to
// qorvix.exe so that the stand-in it starts writes there.
class StandInLog {
 public:
  StandInLog();
  ~StandInLog();
  StandInLog(const StandInLog&) = delete;
  StandInLog& operator=(const StandInLog&) = delete;

  const std::wstring& Path() const { return path_; }
  Environment Env() const { return {{L"QORVIX_STANDIN_LOG", path_}}; }
  struct Entry {
    std::wstring commandLine, directory, autoLoginUser;
  };
  std::vector<Entry> Entries() const;
  // Waits until at least `count` entries are there; returns what is there.
  std::vector<Entry> WaitForEntries(size_t count, DWORD timeoutMs = kDefaultTimeoutMs) const;

 private:
  std::wstring path_;
};

// Ends every process with that executable file name (case ignored); the count.
int KillProcessesNamed(std::wstring_view exeName);
int CountProcessesNamed(std::wstring_view exeName);

// The browser recorder of the test prefix (tests/wine/record-url.sh) appends
// each address it is handed to C:\qorvix-urls.log. Only Wine has it: on
// Windows an address opens the real browser and is written nowhere.
std::wstring BrowserLogPath();
bool UnderWine();

}  // namespace e2e
