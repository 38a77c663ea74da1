#include "tests/e2e/driver.h"

#include <commctrl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>

#include "platform/caption_layout.h"
#include "toolkit/toolkit_win.h"
#include "platform/unique_handle_win.h"
#include "tests/support/processes_win.h"

namespace e2e {
namespace {

// Cuts at the last slash of either kind, so "C:\b\t\x.exe" gives "C:\b\t"; a path with no slash
// gives an empty string.
std::wstring ParentOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// pid starts at 0, so a window that GetWindowThreadProcessId cannot resolve yields 0, which never
// equals a launched process's id.
DWORD PidOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

// The process id, a per-process counter and the tick count together keep names apart across
// concurrent test processes and across calls in one process, e.g. "qorvix-steam-1234-1-98765" in
// the temp folder. A backslash is added only when the temp path lacks one.
std::wstring UniqueTempName(std::wstring_view stem) {
  static unsigned counter = 0;
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  wchar_t name[128];
  std::swprintf(name, 128, L"%ls-%lu-%u-%llu", std::wstring(stem).c_str(), GetCurrentProcessId(), ++counter,
                GetTickCount64());
  std::wstring path = temp;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + name;
}

// Walks the key depth-first, relative to kSteamKey. It adds a marker entry (empty name, REG_NONE)
// for the key, then its values sorted by name, then each child in sorted order. The sorting lets
// two snapshots be compared regardless of enumeration order. A key that cannot be opened adds
// nothing, so a missing Steam key gives an empty snapshot.
void SnapshotKey(HKEY root, const std::wstring& subKey, RegistrySnapshot& out) {
  HKEY key;
  const std::wstring full = subKey.empty() ? kSteamKey : std::wstring(kSteamKey) + L"\\" + subKey;
  if (RegOpenKeyExW(root, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  out.push_back({subKey, L"", REG_NONE, {}});
  // The reported maximum name lengths exclude the terminating zero, hence the +1 on each buffer
  // below.
  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxName = 0, maxData = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values, &maxName, &maxData,
                   nullptr, nullptr);
  std::vector<RegistryEntry> found;
  for (DWORD i = 0; i < values; ++i) {
    std::wstring name(maxName + 1, L'\0');
    std::vector<BYTE> data(maxData + 1);
    DWORD nameLength = maxName + 1, dataSize = maxData + 1, type = 0;
    // A value that fails to enumerate, e.g. one changed since the query, is skipped rather than
    // ending the walk.
    if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
      continue;
    // On return nameLength is the name's length without its zero, and dataSize is the number of
    // bytes written.
    name.resize(nameLength);
    data.resize(dataSize);
    found.push_back({subKey, name, type, data});
  }
  std::vector<std::wstring> children;
  for (DWORD i = 0; i < subKeys; ++i) {
    std::wstring name(maxSubKey + 1, L'\0');
    DWORD length = maxSubKey + 1;
    if (RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
    name.resize(length);
    // Children are kept relative to the Steam key, so the recursive call can rebuild the full path
    // from kSteamKey.
    children.push_back(subKey.empty() ? name : subKey + L"\\" + name);
  }
  // Closed before recursing, so only one key handle is open at any time during the walk.
  RegCloseKey(key);
  std::sort(found.begin(), found.end(),
            [](const RegistryEntry& a, const RegistryEntry& b) { return a.name < b.name; });
  out.insert(out.end(), found.begin(), found.end());
  std::sort(children.begin(), children.end());
  for (const std::wstring& child : children) SnapshotKey(root, child, out);
}

// A key marker prints as "key <subKey>". String values with an even byte count print as quoted
// UTF-8, and everything else prints as hex bytes; e.g. a REG_DWORD of 1 gives "Name (type 4) =
// 01000000".
std::string Describe(const RegistryEntry& entry) {
  std::string text = WideToUtf8(entry.subKey.empty() ? entry.name : entry.subKey + L"\\" + entry.name);
  if (entry.name.empty() && entry.type == REG_NONE) return "key " + WideToUtf8(entry.subKey);
  char type[32];
  std::snprintf(type, sizeof type, " (type %lu) = ", static_cast<unsigned long>(entry.type));
  text += type;
  if ((entry.type == REG_SZ || entry.type == REG_EXPAND_SZ) && entry.data.size() % 2 == 0) {
    std::wstring value(reinterpret_cast<const wchar_t*>(entry.data.data()), entry.data.size() / 2);
    text += "\"" + WideToUtf8(value) + "\"";
  } else {
    for (BYTE b : entry.data) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x", b);
      text += hex;
    }
  }
  return text;
}

// Sends move, then down, then up. For client messages the down carries MK_LBUTTON and the up
// carries 0. For non-client messages every wParam is the hit-test code. Posting keeps the test
// from blocking when a handler opens modal UI.
void PostClick(HWND window, UINT down, UINT up, UINT move, WPARAM hit, LPARAM point) {
  PostMessageW(window, move, hit, point);
  PostMessageW(window, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : hit, point);
  PostMessageW(window, up, up == WM_LBUTTONUP ? 0 : hit, point);
}

}  // namespace

// ---- Where things are ----------------------------------------------------------

std::wstring BuildDir() {
  // The test executable sits one folder below the build folder, so "...\build\tests\e2e.exe" gives
  // "...\build".
  wchar_t self[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  return ParentOf(ParentOf(self));
}

std::wstring QorvixExe() { return test_support::QorvixExePath(); }

std::wstring FakeExe(std::wstring_view name) {
  return test_support::FakesFolder() + L"\\" + std::wstring(name) + L".exe";
}

// E.g. a QORVIX_FIXTURES of "/src/fixtures" becomes "Z:\src\fixtures", and the relative "a/b.vdf"
// is appended as "\a\b.vdf".
std::wstring FixturePath(std::wstring_view relative) {
  // A Linux path when cross-built (Wine shows the Linux root as Z:), a Windows
  // path when built on Windows.
  std::wstring root = Utf8ToWide(QORVIX_FIXTURES);
  std::replace(root.begin(), root.end(), L'/', L'\\');
  if (!root.empty() && root.front() == L'\\') root = L"Z:" + root;
  std::wstring rest(relative);
  std::replace(rest.begin(), rest.end(), L'/', L'\\');
  return root + L"\\" + rest;
}

// CREATE_ALWAYS truncates any existing file. The result is false when the file cannot be opened or
// fewer bytes than asked were written.
bool WriteFileBytes(const std::wstring& path, std::string_view bytes) {
  const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  return ok && written == bytes.size();
}

// ---- The language the program speaks here ---------------------------------------

// Which table the program must pick for the display language the system
// reports, written out here (by the locale's name) rather than asked of the
// program's own mapping, so that a wrong mapping fails the tests.
Language SystemLanguage() {
  // The Traditional Chinese prefixes are tested before the bare "zh", so that "zh-TW" does not
  // fall to Simplified Chinese.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  LCIDToLocaleName(GetUserDefaultUILanguage(), name, LOCALE_NAME_MAX_LENGTH, 0);
  const std::wstring locale = name;
  // rfind at position 0 is a prefix test that never looks past the start.
  const auto is = [&](const wchar_t* prefix) { return locale.rfind(prefix, 0) == 0; };
  if (is(L"zh-TW") || is(L"zh-HK") || is(L"zh-MO") || is(L"zh-Hant")) return Language::TraditionalChinese;
  if (is(L"zh")) return Language::SimplifiedChinese;
  const struct {
    const wchar_t* prefix;
    Language language;
  } kByLanguage[] = {
      {L"ru", Language::Russian}, {L"es", Language::Spanish},  {L"pt", Language::Portuguese},
      {L"de", Language::German},  {L"ja", Language::Japanese}, {L"fr", Language::French},
      {L"ko", Language::Korean},
  };
  for (const auto& entry : kByLanguage)
    if (is(entry.prefix) && (locale.size() == 2 || locale[2] == L'-')) return entry.language;
  return Language::English;  // English, and every language without a table
}

const UiTexts& SystemTexts() { return TextsFor(SystemLanguage()); }

const WindowsTexts& SystemWindowsTexts() { return WindowsTextsFor(SystemLanguage()); }

// The pointer to member picks one field of the language's table, so callers can name a text
// without holding the table, e.g. SystemText(&UiTexts::startButton).
std::wstring SystemText(const char* UiTexts::*text) { return Utf8ToWide(SystemTexts().*text); }

std::wstring SystemText(const char* WindowsTexts::*text) { return Utf8ToWide(SystemWindowsTexts().*text); }

// The window's geometry written out here: the selector, the two labels and
// the start button at fixed places; the last-login label, the new and the
// about button as wide as the language's table says, the buttons 14 and 10
// pixels apart.
MainWindowLayout SystemLayout() {
  // Right and bottom are x+width and y+height. For a new button 90 wide, it starts at 28+80+14 =
  // 122 and the about button at 122+90+10 = 222.
  const UiTexts& texts = SystemTexts();
  const auto at = [](int x, int y, int width, int height) { return caption::Rect{x, y, x + width, y + height}; };
  MainWindowLayout layout;
  layout.selector = at(30, 40, 180, 20);
  layout.nicknameLabel = at(30, 70, 200, 20);
  layout.lastLoginLabel = at(30, 100, texts.lastLoginLabelWidth, 20);
  layout.startButton = at(28, 130, 80, 40);
  layout.newButton = at(28 + 80 + 14, 130, texts.newButtonWidth, 40);
  layout.aboutButton = at(28 + 80 + 14 + texts.newButtonWidth + 10, 130, texts.aboutButtonWidth, 40);
  return layout;
}

// Simplified Chinese gets a fixed year-month-day form, e.g. "2024年6月10日", whatever the locale's
// short date. Other languages use the user's short date format. GetDateFormatEx counts the
// terminating zero, so a result of 1 or less (failure or nothing written) gives an empty string.
std::wstring LoginDateText(int year, int month, int day) {
  if (SystemLanguage() == Language::SimplifiedChinese)
    return std::to_wstring(year) + L"年" + std::to_wstring(month) + L"月" + std::to_wstring(day) + L"日";
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  wchar_t text[80] = {};
  if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 80, nullptr) <= 1) return {};
  return text;
}

// ---- Steam's registry key --------------------------------------------------------

void DeleteSteamKey() { RegDeleteTreeW(HKEY_CURRENT_USER, kSteamKey); }

// Creates the key if it is absent. size is in bytes. The result is false if either the create or
// the set fails.
bool SetSteamRaw(std::wstring_view name, DWORD type, const void* data, DWORD size) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSteamKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const std::wstring valueName(name);
  const LONG status = RegSetValueExW(key, valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

bool SetSteamText(std::wstring_view name, std::wstring_view text) {
  const std::wstring value(text);  // stored with its terminating zero, as Steam stores it
  // E.g. "C:/x" is stored as (4+1)*2 = 10 bytes.
  return SetSteamRaw(name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

bool SetSteamDword(std::wstring_view name, DWORD value) {
  return SetSteamRaw(name, REG_DWORD, &value, sizeof value);
}

RegistrySnapshot SnapshotSteamKey() {
  RegistrySnapshot snapshot;
  SnapshotKey(HKEY_CURRENT_USER, L"", snapshot);
  return snapshot;
}

// Entries are matched by subkey and name, so key markers match markers of the same subkey. A
// differing type or data gives a "changed" line. Identical snapshots give an empty string.
std::string DescribeChanges(const RegistrySnapshot& before, const RegistrySnapshot& after) {
  std::string changes;
  auto sameValue = [](const RegistryEntry& a, const RegistryEntry& b) {
    return a.subKey == b.subKey && a.name == b.name;
  };
  for (const RegistryEntry& old : before) {
    auto now = std::find_if(after.begin(), after.end(), [&](const RegistryEntry& e) { return sameValue(old, e); });
    if (now == after.end()) {
      changes += "removed: " + Describe(old) + "\n";
    } else if (!(*now == old)) {
      changes += "changed: " + Describe(old) + " -> " + Describe(*now) + "\n";
    }
  }
  for (const RegistryEntry& now : after) {
    if (std::none_of(before.begin(), before.end(), [&](const RegistryEntry& e) { return sameValue(now, e); }))
      changes += "added: " + Describe(now) + "\n";
  }
  return changes;
}

// Looks only at values directly in the Steam key, with names compared without case. A stored "abc"
// plus its zero reads back as "abc" because trailing zeros are stripped. Returns false for a
// missing value or one that is not REG_SZ or REG_EXPAND_SZ.
bool ReadSteamText(std::wstring_view name, std::wstring& text) {
  for (const RegistryEntry& entry : SnapshotSteamKey()) {
    if (entry.subKey.empty() && SameText(entry.name, name) &&
        (entry.type == REG_SZ || entry.type == REG_EXPAND_SZ)) {
      text.assign(reinterpret_cast<const wchar_t*>(entry.data.data()), entry.data.size() / sizeof(wchar_t));
      while (!text.empty() && text.back() == L'\0') text.pop_back();
      return true;
    }
  }
  return false;
}

// ---- A temporary Steam folder ----------------------------------------------------

SteamFolder::SteamFolder() : path_(UniqueTempName(L"qorvix-steam")) {
  // The config subfolder is made up front because LoginUsersPath places loginusers.vdf there.
  CreateDirectoryW(path_.c_str(), nullptr);
  CreateDirectoryW((path_ + L"\\config").c_str(), nullptr);
}

SteamFolder::~SteamFolder() { RemoveTree(path_); }

std::wstring SteamFolder::LoginUsersPath() const { return path_ + L"\\config\\loginusers.vdf"; }

bool SteamFolder::WriteLoginUsers(std::string_view bytes) const { return WriteFileBytes(LoginUsersPath(), bytes); }

bool SteamFolder::WriteLoginUsersFromFixture(std::wstring_view relative) const {
  return CopyFileW(FixturePath(relative).c_str(), LoginUsersPath().c_str(), FALSE) != 0;
}

// Copies the fake steam executable into the folder under fileName. The target path is returned
// even if CopyFileW fails.
std::wstring SteamFolder::InstallStandIn(std::wstring_view fileName) const {
  const std::wstring target = path_ + L"\\" + std::wstring(fileName);
  CopyFileW(FakeExe(L"steam").c_str(), target.c_str(), FALSE);
  return target;
}

// SteamPath is always written, while SteamExe is written only when given. Both are stored with
// forward slashes, so "C:\Temp\s" is stored as "C:/Temp/s".
void SteamFolder::Register(std::wstring_view steamExe) const {
  SetSteamText(L"SteamPath", ForwardSlashes(path_));
  if (!steamExe.empty()) SetSteamText(L"SteamExe", ForwardSlashes(std::wstring(steamExe)));
}

std::wstring ForwardSlashes(std::wstring path) {
  std::replace(path.begin(), path.end(), L'\\', L'/');
  return path;
}

// ---- Comparing what the stand-in Steam reports -----------------------------------

bool SameText(std::wstring_view a, std::wstring_view b) {
  // Ordinal comparison that ignores case, with no locale rules. The length check lets strings of
  // different lengths fail before the call.
  return a.size() == b.size() && CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

namespace {
// Unifies the slashes and trims trailing backslashes, but never below three characters so a root
// like "C:\" survives. "C:/a/b//" becomes "C:\a\b".
std::wstring PathKey(std::wstring_view path) {
  std::wstring key(path);
  std::replace(key.begin(), key.end(), L'/', L'\\');
  while (key.size() > 3 && key.back() == L'\\') key.pop_back();
  return key;
}
}  // namespace

bool SamePath(std::wstring_view a, std::wstring_view b) { return SameText(PathKey(a), PathKey(b)); }

// argv[0], the program, is skipped. An empty vector comes back when parsing fails.
std::vector<std::wstring> ArgumentsOf(const std::wstring& commandLine) {
  std::vector<std::wstring> arguments;
  int count = 0;
  const UniqueLocal<LPWSTR*> argv(CommandLineToArgvW(commandLine.c_str(), &count));
  if (!argv) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(argv.Get()[i]);
  return arguments;
}

// The brackets make empty and space-holding arguments visible, so {"-login","a b",""} gives
// "[-login][a b][]".
std::string JoinForMessage(const std::vector<std::wstring>& texts) {
  std::string joined;
  for (const std::wstring& text : texts) joined += "[" + WideToUtf8(text) + "]";
  return joined;
}

// ---- The program ---------------------------------------------------------------

Process::~Process() { Kill(); }

// The moved-from object is left without a handle, so its destructor's Kill does nothing.
Process::Process(Process&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), pid_(std::exchange(other.pid_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // Assigning over a live process terminates and closes it first.
    Kill();
    handle_ = std::exchange(other.handle_, nullptr);
    pid_ = std::exchange(other.pid_, 0);
  }
  return *this;
}

// Returns -1 when there is no handle or the wait times out or fails. The long long return keeps -1
// apart from any DWORD exit code, 0xFFFFFFFF included.
long long Process::WaitForExit(DWORD timeoutMs) const {
  if (!handle_ || WaitForSingleObject(handle_, timeoutMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(handle_, &code);
  return code;
}

bool Process::Running() const { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }

// A running process is terminated with code 1 and waited on for up to 5 seconds. The handle is
// closed in every case, so the object ends empty.
void Process::Kill() {
  if (!handle_) return;
  if (Running()) {
    TerminateProcess(handle_, 1);
    WaitForSingleObject(handle_, 5000);
  }
  CloseHandle(handle_);
  handle_ = nullptr;
}

// The child gets this process's environment with each extra variable replacing any same-named one,
// compared without case. For example, an extra PATH=X removes "Path=..." and appends "PATH=X". The
// block is a series of zero-ended strings closed by one more zero. A failed start returns an empty
// Process. WaitForInputIdle gives a GUI process up to 5 seconds to reach its message loop.
Process Launch(const std::wstring& exe, const std::wstring& arguments, const Environment& extra,
               const std::wstring& directory, HANDLE job) {
  // Our environment with `extra` set over it, as a UTF-16 block.
  std::vector<std::wstring> variables;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    // Each string ends at its zero, and an empty string marks the end of the block.
    for (const wchar_t* p = block; *p; p += std::wcslen(p) + 1) variables.emplace_back(p);
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : extra) {
    auto same = [&](const std::wstring& v) {
      // Requiring v to be longer than name keeps v[name.size()] in range, and the '=' check stops
      // "PATHEXT" from matching "PATH".
      return v.size() > name.size() && v[name.size()] == L'=' &&
             SameText(std::wstring_view(v).substr(0, name.size()), name);
    };
    variables.erase(std::remove_if(variables.begin(), variables.end(), same), variables.end());
    variables.push_back(name + L"=" + value);
  }
  std::wstring environment;
  for (const std::wstring& v : variables) environment += v + L'\0';
  environment += L'\0';

  test_support::StartedProcess started =
      test_support::StartProcess(exe, arguments, environment.data(), directory, job);
  if (!started.process) return {};
  WaitForInputIdle(started.process.Get(), 5000);
  return Process(started.process.Release(), started.id);
}

// ---- Windows of the program --------------------------------------------------

HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs) {
  // Matches the host class and title, this process and visibility, so a hidden or foreign window
  // with the same title is passed over. found stays null if no match turns up in time.
  HWND found = nullptr;
  PollUntil(timeoutMs, [&] {
    for (HWND w = FindWindowExW(nullptr, nullptr, kHostWindowClass, kMainWindowTitle); w;
         w = FindWindowExW(nullptr, w, kHostWindowClass, kMainWindowTitle)) {
      if (PidOf(w) == pid && IsWindowVisible(w)) {
        found = w;
        return true;
      }
    }
    return false;
  });
  return found;
}

// Top-level windows of that process, visible or not, in z-order.
std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
  // EnumWindows' callback cannot capture, so the pid and the result list travel through the
  // LPARAM.
  struct Search {
    DWORD pid;
    std::vector<HWND> found;
  } search{pid, {}};
  EnumWindows(
      [](HWND w, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (PidOf(w) == s->pid) s->found.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> VisibleWindowsOf(DWORD pid) {
  std::vector<HWND> visible;
  for (HWND w : TopLevelWindowsOf(pid))
    if (IsWindowVisible(w)) visible.push_back(w);
  return visible;
}

// "#32770" is the dialog class that message boxes use. The title must match exactly, case
// included.
HWND WaitForDialog(DWORD pid, std::wstring_view title, DWORD timeoutMs) {
  HWND found = nullptr;
  PollUntil(timeoutMs, [&] {
    for (HWND w : VisibleWindowsOf(pid)) {
      if (ClassOf(w) == L"#32770" && TextOf(w) == title) {
        found = w;
        return true;
      }
    }
    return false;
  });
  return found;
}

// A destroyed window and a merely hidden one both count as gone.
bool WaitUntilGone(HWND window, DWORD timeoutMs) {
  return PollUntil(timeoutMs, [&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int n = GetClassNameW(window, name, 256);
  return std::wstring(name, n > 0 ? static_cast<size_t>(n) : 0);
}

// SendMessageTimeoutW makes a hung window yield empty text instead of stalling the test. Clamping
// to the smaller of copied and length guards against the text changing between the two messages.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &length)) return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                           kDefaultTimeoutMs, &copied))
    return {};
  text.resize(std::min<size_t>(copied, length));
  return text;
}

// Both rectangles are in screen coordinates, so the result is relative to the reference's outer
// rectangle, not its client area. A control at (130,160) in a window at (100,100) gives (30,60).
RECT RectRelativeTo(HWND window, HWND reference) {
  RECT r{}, origin{};
  GetWindowRect(window, &r);
  GetWindowRect(reference, &origin);
  OffsetRect(&r, -origin.left, -origin.top);
  return r;
}

DialogContents ReadDialog(HWND dialog) {
  DialogContents contents;
  contents.title = TextOf(dialog);
  // In a message box the message text is the static control with id 0xFFFF.
  if (HWND message = GetDlgItem(dialog, 0xFFFF)) contents.text = TextOf(message);
  // Only visible Button-class children are kept, in child order, with their ids so a test can
  // press one.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SameText(ClassOf(child), L"Button") && IsWindowVisible(child))
      contents.buttons.push_back({GetDlgCtrlID(child), TextOf(child)});
  }
  return contents;
}

ControlInfo ReadControl(HWND parent, int id) {
  ControlInfo info;
  info.hwnd = GetDlgItem(parent, id);
  if (!info.hwnd) return info;
  info.className = ClassOf(info.hwnd);
  info.rect = RectRelativeTo(info.hwnd, parent);
  info.text = TextOf(info.hwnd);
  info.style = static_cast<DWORD>(GetWindowLongPtrW(info.hwnd, GWL_STYLE));
  return info;
}

// count comes from CB_GETCOUNT, and selected is CB_ERR (-1) when nothing is chosen. Each item is
// read as length, then text. The results pass through LRESULT so that CB_ERR is seen as negative,
// and a negative copied count clamps to an empty item.
ComboContents ReadCombo(HWND parent, int id) {
  ComboContents contents;
  HWND combo = GetDlgItem(parent, id);
  DWORD_PTR result = 0;
  if (!combo || !SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result))
    return contents;
  contents.count = static_cast<int>(static_cast<LRESULT>(result));
  SendMessageTimeoutW(combo, CB_GETCURSEL, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result);
  contents.selected = static_cast<int>(static_cast<LRESULT>(result));
  for (int i = 0; i < contents.count; ++i) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, i, 0, SMTO_NORMAL, kDefaultTimeoutMs, &length);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                        kDefaultTimeoutMs, &copied);
    text.resize(std::min<size_t>(static_cast<size_t>(static_cast<LRESULT>(copied) < 0 ? 0 : copied), length));
    contents.items.push_back(text);
  }
  return contents;
}

bool ChooseComboEntry(HWND parent, int id, int index) {
  HWND combo = GetDlgItem(parent, id);
  DWORD_PTR result = 0;
  if (!combo || !SendMessageTimeoutW(combo, CB_SETCURSEL, index, 0, SMTO_NORMAL, kDefaultTimeoutMs, &result))
    return false;
  // CB_SETCURSEL does not notify the parent; a user's pick does. Posted, so
  // that a message box opened by the handler cannot block us.
  return PostMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo)) != 0;
}

// BM_CLICK is posted, so a message box the click opens cannot block the test. true means only that
// the button exists and the message was queued.
bool ClickButton(HWND parent, int id) {
  HWND button = GetDlgItem(parent, id);
  return button && PostMessageW(button, BM_CLICK, 0, 0) != 0;
}

// Dialog buttons are children with ids like IDOK, so the same posted click serves.
bool PressDialogButton(HWND dialog, int id) { return ClickButton(dialog, id); }

// Sent rather than posted because the message points at value, which must outlive its handling.
bool TypeInto(HWND parent, int id, std::wstring_view text) {
  HWND edit = GetDlgItem(parent, id);
  const std::wstring value(text);
  DWORD_PTR result = 0;
  return edit && SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()), SMTO_NORMAL,
                                     kDefaultTimeoutMs, &result) != 0;
}

// SendInput goes to the foreground window, so the window is brought forward first, giving false if
// it is not foreground within 2 seconds. Keys go down in order and up in reverse: {VK_CONTROL,'A'}
// becomes Ctrl down, A down, A up, Ctrl up. The result is false unless every event was injected.
bool PressKeys(HWND window, std::initializer_list<WORD> keys) {
  SetForegroundWindow(window);
  if (!PollUntil(2000, [&] { return GetForegroundWindow() == window; })) return false;
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    inputs.push_back(down);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(up);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Returns the first visible window of the process, in z-order, whose class matches without case,
// or null on timeout.
HWND WaitForWindowOfClass(DWORD pid, std::wstring_view className, DWORD timeoutMs) {
  HWND found = nullptr;
  PollUntil(timeoutMs, [&] {
    for (HWND w : VisibleWindowsOf(pid)) {
      if (SameText(ClassOf(w), className)) {
        found = w;
        return true;
      }
    }
    return false;
  });
  return found;
}

// windowPoint is relative to the window's outer top-left and is turned into screen coordinates,
// which is what WM_NCHITTEST expects.
LRESULT HitTest(HWND window, POINT windowPoint) {
  RECT r{};
  GetWindowRect(window, &r);
  DWORD_PTR result = HTNOWHERE;
  // A busy window on a loaded machine may take seconds to answer: no answer
  // is HTNOWHERE, a click that lands nowhere.
  SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + windowPoint.x, r.top + windowPoint.y),
                      SMTO_NORMAL, kDefaultTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

ClickPoint ClickPointOf(HWND window, POINT windowPoint) { return {windowPoint, HitTest(window, windowPoint)}; }

bool ClickAt(HWND window, POINT windowPoint) { return PostClickAt(window, ClickPointOf(window, windowPoint)); }

// A client-area hit posts client messages in client coordinates. Any other hit posts non-client
// messages in screen coordinates with the hit code. The hit comes from ClickPointOf beforehand, so
// a caller can check where a click would land before sending it. The result is false only when the
// window's rectangle cannot be read.
bool PostClickAt(HWND window, const ClickPoint& click) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  const POINT windowPoint = click.windowPoint;
  const LRESULT hit = click.hit;
  POINT screen{r.left + windowPoint.x, r.top + windowPoint.y};
  if (hit == HTCLIENT) {
    POINT client = screen;
    ScreenToClient(window, &client);
    PostClick(window, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  } else {
    PostClick(window, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit),
              MAKELPARAM(screen.x, screen.y));
  }
  return true;
}

POINT CloseButtonPoint(HWND window) {
  // The close button is the rightmost of the caption strip's buttons.
  RECT r{};
  GetWindowRect(window, &r);
  // Both sizes scale with the window's DPI: a 46-pixel button at 144 dpi on a 96 base becomes 69
  // pixels. The point is the centre of the rightmost button and the middle of the strip's height.
  const UINT dpi = GetDpiForWindow(window);
  const int strip = MulDiv(caption::kStripHeight, static_cast<int>(dpi), static_cast<int>(caption::kBaseDpi));
  const int button = MulDiv(caption::kButtonWidth, static_cast<int>(dpi), static_cast<int>(caption::kBaseDpi));
  return POINT{(r.right - r.left) - button / 2, strip / 2};
}

bool ClickCloseButton(HWND window) { return ClickAt(window, CloseButtonPoint(window)); }

// One block in the program holds a TOOLINFOW followed by a 1024-character text buffer. For each
// tooltip window of the process and each of its tools, the block is rewritten, TTM_ENUMTOOLSW is
// sent, and the struct and text are read back. An empty list comes back when the process cannot be
// opened or the block cannot be allocated. The block is freed afterwards.
std::vector<TooltipTool> ReadTooltips(DWORD pid) {
  std::vector<TooltipTool> tools;
  const UniqueProcess process(OpenProcess(
      PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, pid));
  if (!process) return tools;
  // TOOLINFOW and its text buffer must live in the program's memory: the
  // tooltip's messages carry pointers, which are not carried across processes.
  constexpr size_t kTextChars = 1024;
  const size_t size = sizeof(TOOLINFOW) + kTextChars * sizeof(wchar_t);
  auto* remote = static_cast<BYTE*>(VirtualAllocEx(process.Get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  if (remote) {
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(TOOLINFOW));
    for (HWND tip : TopLevelWindowsOf(pid)) {
      if (!SameText(ClassOf(tip), TOOLTIPS_CLASSW)) continue;
      DWORD_PTR count = 0;
      SendMessageTimeoutW(tip, TTM_GETTOOLCOUNT, 0, 0, SMTO_NORMAL, kDefaultTimeoutMs, &count);
      for (DWORD_PTR i = 0; i < count; ++i) {
        TOOLINFOW info{};
        info.cbSize = sizeof info;
        info.lpszText = remoteText;
        std::vector<wchar_t> empty(kTextChars, L'\0');
        SIZE_T moved = 0;
        // The struct is rewritten before every tool so cbSize and the text pointer are intact
        // whatever the last call left there.
        WriteProcessMemory(process.Get(), remote, &info, sizeof info, &moved);
        // The buffer is zeroed so that a tool with no text does not show the previous tool's text.
        WriteProcessMemory(process.Get(), remoteText, empty.data(), kTextChars * sizeof(wchar_t), &moved);
        DWORD_PTR ok = 0;
        if (!SendMessageTimeoutW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                                 kDefaultTimeoutMs, &ok) ||
            !ok)
          continue;
        ReadProcessMemory(process.Get(), remote, &info, sizeof info, &moved);
        std::vector<wchar_t> text(kTextChars, L'\0');
        // One character fewer is read, so the local buffer's last zero always ends the string.
        ReadProcessMemory(process.Get(), remoteText, text.data(), (kTextChars - 1) * sizeof(wchar_t), &moved);
        tools.push_back({tip, info.hwnd, info.uId, info.uFlags, std::wstring(text.data())});
      }
    }
    VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
  }
  return tools;
}

// With TTF_IDISHWND the tool's id is the control's handle; otherwise the tool is matched by the
// window that owns it. The first match wins, and no match gives empty text.
std::wstring TooltipTextFor(DWORD pid, HWND control) {
  for (const TooltipTool& tool : ReadTooltips(pid)) {
    const bool byHandle = (tool.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(tool.id) == control;
    if (byHandle || (!(tool.flags & TTF_IDISHWND) && tool.owner == control)) return tool.text;
  }
  return {};
}

// ---- The Steam stand-in ------------------------------------------------------

StandInLog::StandInLog() : path_(UniqueTempName(L"qorvix-standin") + L".log") { DeleteFileW(path_.c_str()); }

// The constructor deletes any file at this name so the log starts empty. The destructor removes it
// again.
StandInLog::~StandInLog() { DeleteFileW(path_.c_str()); }

// Each UTF-8 line is the command line, a tab, the directory, a tab, and the auto-login user. For
// example, "steam.exe -silent\tC:\s\tplayer_one\n" gives three fields. Missing fields stay empty,
// a trailing CR is dropped, and a line without its newline yet is left for a later read.
std::vector<StandInLog::Entry> StandInLog::Entries() const {
  std::vector<Entry> entries;
  const std::wstring text = Utf8ToWide(ReadFileBytes(path_));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) break;  // a line still being written
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    start = end + 1;
    Entry entry;
    const size_t tab1 = line.find(L'\t');
    const size_t tab2 = tab1 == std::wstring::npos ? std::wstring::npos : line.find(L'\t', tab1 + 1);
    entry.commandLine = line.substr(0, tab1);
    if (tab1 != std::wstring::npos)
      entry.directory = line.substr(tab1 + 1, tab2 == std::wstring::npos ? tab2 : tab2 - tab1 - 1);
    if (tab2 != std::wstring::npos) entry.autoLoginUser = line.substr(tab2 + 1);
    entries.push_back(entry);
  }
  return entries;
}

// Re-reads the log until at least count entries appear or time runs out. It returns whatever was
// last read, even when that is fewer, so callers assert on the size.
std::vector<StandInLog::Entry> StandInLog::WaitForEntries(size_t count, DWORD timeoutMs) const {
  std::vector<Entry> entries;
  PollUntil(timeoutMs, [&] {
    entries = Entries();
    return entries.size() >= count;
  });
  return entries;
}

namespace {
template <typename Visit>
int ForEachProcessNamed(std::wstring_view exeName, Visit visit) {
  int count = 0;
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  PROCESSENTRY32W entry{};
  // dwSize must be set before Process32FirstW, which checks it.
  entry.dwSize = sizeof entry;
  // Wine keeps the file name's case on disk (STEAM.EXE): compare without case.
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    if (SameText(entry.szExeFile, exeName)) {
      ++count;
      visit(entry.th32ProcessID);
    }
  }
  return count;
}
}  // namespace

// The count includes processes that could not be opened. Each opened one is terminated with code 1
// and waited on for up to 5 seconds, so it is gone before the caller goes on, e.g. before deleting
// Steam's key.
int KillProcessesNamed(std::wstring_view exeName) {
  return ForEachProcessNamed(exeName, [](DWORD pid) {
    if (const UniqueProcess process{OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)}) {
      TerminateProcess(process.Get(), 1);
      WaitForSingleObject(process.Get(), 5000);
    }
  });
}

int CountProcessesNamed(std::wstring_view exeName) {
  return ForEachProcessNamed(exeName, [](DWORD) {});
}

std::wstring BrowserLogPath() { return L"C:\\qorvix-urls.log"; }

// ntdll exports wine_get_version only under Wine.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace e2e
