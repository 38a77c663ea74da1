// Finding and ending Steam by its process name, with real stand-in processes.
#include "platform/process_guard_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/unique_handle_win.h"
#include "standin.h"

namespace {

using standin::Sandbox;

// The ids among `ids` in the order a process snapshot lists them.
std::vector<DWORD> SnapshotOrder(std::initializer_list<DWORD> ids) {
  std::vector<DWORD> order;
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    for (DWORD id : ids) {
      if (entry.th32ProcessID == id) order.push_back(id);
    }
  }
  return order;
}

bool Ended(HANDLE process, DWORD waitMs) { return WaitForSingleObject(process, waitMs) == WAIT_OBJECT_0; }

struct NameCase {
  const char* label;
  const wchar_t* fileName;  // of the running copy
  const char* sought;       // UTF-8
  bool found;
};

// Ä and ä, Σ and σ are letters outside ASCII: only A-Z are folded.
const NameCase kNameCases[] = {
    {"SameName", L"steam.exe", "steam.exe", true},
    {"Capitals", L"STEAM.EXE", "steam.exe", true},
    {"MixedCaseBothSides", L"SteAm.Exe", "sTEAM.exe", true},
    {"LongerNameContainingIt", L"xsteam.exe", "steam.exe", false},
    {"LongerNameStartingWithIt", L"steam.exe.bak", "steam.exe", false},
    // Code page conversions with best-fit mappings turn these into "steam.exe".
    {"AccentedLookalike", L"ste\u00e2m.exe", "steam.exe", false},
    {"ThornLookalike", L"s\u00feeam.exe", "steam.exe", false},
    {"FullWidthLookalike", L"\uff53team.exe", "steam.exe", false},
    {"SoughtIsAPrefix", L"steam.exe", "steam", false},
    {"EmptyNameMatchesNothing", L"steam.exe", "", false},
    {"ChineseName", L"\u4E04.exe", "丄.exe", true},
    {"NameBeyondTheBmp", L"\U00020BB7.exe", "𠮷.exe", true},
    {"ChineseNameAsciiPartFolded", L"\u4E04.exe", "丄.EXE", true},
    {"NonAsciiLetterNotFolded", L"\u00C4.exe", "ä.exe", false},
    {"GreekLetterNotFolded", L"\u03A3.exe", "σ.exe", false},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class ProcessGuardName : public testing::TestWithParam<NameCase> {};

TEST_P(ProcessGuardName, FindsOnlyTheWholeNameIgnoringAsciiCase) {
  const NameCase& c = GetParam();
  Sandbox sandbox;
  HANDLE process = sandbox.Start(sandbox.CopySteam(L"run", c.fileName));
  ASSERT_NE(process, nullptr);
  const DWORD pid = GetProcessId(process);

  const std::int32_t found = FindProcessId(c.sought);
  if (c.found) {
    EXPECT_EQ(found, static_cast<std::int32_t>(pid));
  } else {
    EXPECT_EQ(found, kNoProcess);
    KillProcessByName(c.sought);
    EXPECT_FALSE(Ended(process, 300)) << "a process of another name was ended";
  }
}

INSTANTIATE_TEST_SUITE_P(Names, ProcessGuardName, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(ProcessGuard, KillEndsOnlyTheFirstInSnapshotOrder) {
  Sandbox sandbox;
  HANDLE one = sandbox.Start(sandbox.CopySteam(L"one", L"steam.exe"));
  HANDLE two = sandbox.Start(sandbox.CopySteam(L"two", L"Steam.exe"));
  ASSERT_TRUE(one && two);

  const std::vector<DWORD> walk = SnapshotOrder({GetProcessId(one), GetProcessId(two)});
  ASSERT_EQ(walk.size(), 2u);
  HANDLE first = walk[0] == GetProcessId(one) ? one : two;
  HANDLE second = first == one ? two : one;

  EXPECT_EQ(FindProcessId("steam.exe"), static_cast<std::int32_t>(walk[0]));
  KillProcessByName("steam.exe");
  ASSERT_TRUE(Ended(first, 2000));
  DWORD exitCode = 99;
  GetExitCodeProcess(first, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_FALSE(Ended(second, 200));
  EXPECT_EQ(FindProcessId("STEAM.EXE"), static_cast<std::int32_t>(walk[1]));
}

TEST(ProcessGuard, NoSteamGivesMinusOneAndKillEndsNothing) {
  Sandbox sandbox;
  HANDLE other = sandbox.Start(sandbox.CopySteam(L"other", L"steamservice.exe"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(FindProcessId("steam.exe"), -1);
  KillProcessByName("steam.exe");
  EXPECT_FALSE(Ended(other, 300));
  EXPECT_EQ(FindProcessId("steamservice.exe"), static_cast<std::int32_t>(GetProcessId(other)));
}

// ---- Only the caller's session counts ----------------------------------------

// The session list the reader gives: the test's own process in session `own`,
// the stand-ins in the session each row gives them, every other process in
// session 1. Session 0 stands for "not in the list"; a list that cannot be
// read says so. Asked one by one (the list unreadable), the test's own process
// is in session 1 and each stand-in in its row's session, 0 meaning that the
// process cannot be asked either.
std::uint32_t g_ownSession = 1;
bool g_listReadable = true;
std::vector<std::pair<DWORD, std::uint32_t>> g_sessions;

std::uint32_t GivenSession(DWORD pid, std::uint32_t otherwise) {
  for (const auto& [standIn, given] : g_sessions) {
    if (standIn == pid) return given;
  }
  return otherwise;
}

bool TestSessions(std::vector<ProcessSession>* sessions) {
  if (!g_listReadable) return false;
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    const std::uint32_t session =
        GivenSession(entry.th32ProcessID, entry.th32ProcessID == GetCurrentProcessId() ? g_ownSession : 1);
    if (session != 0) sessions->push_back({entry.th32ProcessID, session});
  }
  return true;
}

bool TestSessionOf(std::uint32_t pid, std::uint32_t* session) {
  *session = GivenSession(pid, 1);
  return *session != 0;
}

constexpr SessionReaders kTestReaders{&TestSessions, &TestSessionOf};

struct SessionCase {
  const char* label;
  std::uint32_t own;                  // the caller's session in the list (0 = not in it)
  std::vector<std::uint32_t> steams;  // one running steam.exe per entry, in start order (0 = not known)
  int foundIndex;                     // the steam FindProcessId answers, or -1
  std::int32_t otherwise;             // its answer when none is found
  bool listReadable = true;
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.label; }

const SessionCase kSessionCases[] = {
    {"OwnSessionsSteamIsFound", 1, {1}, 0, 0},
    // Fast user switching: another user's Steam, none in this session.
    {"OtherUsersSteamIsNoneOfOurs", 1, {2}, -1, kNoProcess},
    {"OwnSteamFoundBesideAnotherUsers", 1, {2, 1}, 1, 0},
    // Listed by the snapshot, gone before the sessions were read.
    {"SteamThatEndedBeforeTheListIsNotRunning", 1, {0}, -1, kNoProcess},
    {"OwnSteamFoundAfterOneThatEnded", 1, {0, 1}, 1, 0},
    // A list without the caller: its session is asked of the caller itself.
    {"OwnProcessMissingFromTheListIsAskedItself", 0, {1}, 0, 0},
    // The terminal services stopped: each steam.exe is asked on its own.
    {"ListUnreadableOwnSteamAskedItself", 1, {1}, 0, 0, false},
    {"ListUnreadableAnotherUsersSteamAskedItself", 1, {2}, -1, kNoProcess, false},
    {"ListUnreadableOwnSteamAfterAnotherUsers", 1, {2, 1}, 1, 0, false},
    // Neither way answers: it may be ours, so it counts as running, but a
    // Steam known to be ours is still the one to end.
    {"ListUnreadableAndProcessUnaskableMayBeSteam", 1, {0}, -1, kProcessUnknown, false},
    {"ListUnreadableOwnSteamAfterAnUnknownOne", 1, {0, 1}, 1, 0, false},
    {"ListUnreadableUnknownBesideAnotherUsers", 1, {2, 0}, -1, kProcessUnknown, false},
};

class ProcessGuardSession : public testing::TestWithParam<SessionCase> {};

TEST_P(ProcessGuardSession, FindsAndEndsOnlyTheCallersOwnSteam) {
  const SessionCase& c = GetParam();
  Sandbox sandbox;
  std::vector<HANDLE> steams;
  g_ownSession = c.own;
  g_listReadable = c.listReadable;
  g_sessions.clear();
  for (size_t i = 0; i < c.steams.size(); ++i) {
    HANDLE process = sandbox.Start(sandbox.CopySteam(L"s" + std::to_wstring(i), L"steam.exe"));
    ASSERT_NE(process, nullptr);
    steams.push_back(process);
    g_sessions.emplace_back(GetProcessId(process), c.steams[i]);
  }

  const std::int32_t found = FindProcessId("steam.exe", kTestReaders);
  if (c.foundIndex >= 0) {
    EXPECT_EQ(found, static_cast<std::int32_t>(GetProcessId(steams[c.foundIndex])));
  } else {
    EXPECT_EQ(found, c.otherwise);
  }
  const UniqueProcess ended = KillProcessByName("steam.exe", kTestReaders);
  EXPECT_EQ(static_cast<bool>(ended), c.foundIndex >= 0);
  for (size_t i = 0; i < steams.size(); ++i) {
    const bool shouldEnd = static_cast<int>(i) == c.foundIndex;
    EXPECT_EQ(Ended(steams[i], shouldEnd ? 2000 : 300), shouldEnd) << "steam " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ProcessGuardSession, testing::ValuesIn(kSessionCases),
                         [](const testing::TestParamInfo<SessionCase>& info) {
                           return std::string(info.param.label);
                         });

bool NoList(std::vector<ProcessSession>*) { return false; }

// The system's own list (no reader given) reads the sessions without opening
// any process; without it, the system's answer for each process is asked.
// Either way the test's own Steam is found in its session.
TEST(ProcessGuard, SystemSessionReadersFindTheOwnSteam) {
  Sandbox sandbox;
  HANDLE steam = sandbox.Start(sandbox.CopySteam(L"own", L"steam.exe"));
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(FindProcessId("steam.exe"), static_cast<std::int32_t>(GetProcessId(steam)));
  EXPECT_EQ(FindProcessId("steam.exe", {&NoList}), static_cast<std::int32_t>(GetProcessId(steam)));
}

// The id found a moment ago may belong to another program by the time it is
// ended: only a process whose image is still of that name is ended.
TEST(ProcessGuard, EndsAnIdOnlyWhileItIsStillThatName) {
  Sandbox sandbox;
  HANDLE other = sandbox.Start(sandbox.CopySteam(L"reused", L"notepad.exe"));
  HANDLE steam = sandbox.Start(sandbox.CopySteam(L"steam", L"Steam.exe"));
  ASSERT_TRUE(other && steam);
  EXPECT_FALSE(EndProcessNamed(GetProcessId(other), "steam.exe"));
  EXPECT_FALSE(Ended(other, 300)) << "a process of another name was ended";
  const UniqueProcess ended = EndProcessNamed(GetProcessId(steam), "steam.exe");
  ASSERT_TRUE(ended);
  // The handle handed back is the one to wait on.
  EXPECT_TRUE(Ended(ended.Get(), 2000));
  EXPECT_TRUE(Ended(steam, 0));
}

// Steam installed in a folder whose path is longer than the first buffer the
// image name is read into (MAX_PATH * 2): the name is read all the same, and
// that Steam is ended.
TEST(ProcessGuard, EndsSteamInAFolderOfSixHundredCharacters) {
  Sandbox sandbox;
  // Windows takes a path beyond MAX_PATH only in its \\?\ form (unless the
  // program declares itself long-path aware); each folder name stays within
  // the 255 characters a name may have.
  std::wstring folder = L"\\\\?\\" + sandbox.Root();
  const std::wstring part(190, L'x');
  std::vector<std::wstring> made;
  constexpr size_t kFolderLength = 4 + 600 - 10;  // with the prefix, without "\\steam.exe"
  while (folder.size() < kFolderLength) {
    folder += L"\\" + part.substr(0, std::min(part.size(), kFolderLength - folder.size() - 1));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
    made.push_back(folder);
  }
  const std::wstring steam = folder + L"\\steam.exe";
  ASSERT_EQ(steam.size() - 4, 600u);
  ASSERT_TRUE(CopyFileW((test_support::FakesFolder() + L"\\steam.exe").c_str(), steam.c_str(), FALSE));
  HANDLE process = sandbox.Start(steam);
  // Wine 8 starts no program from a path beyond MAX_PATH (error 2, 3 or 123
  // whichever form it is given in); the image name table below covers it there.
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!process && wine) {
    DeleteFileW(steam.c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
    GTEST_SKIP() << "Wine cannot start a program from a path this long";
  }
  EXPECT_NE(process, nullptr) << GetLastError();
  if (process) {
    // The path really is beyond the first buffer.
    wchar_t shortBuffer[MAX_PATH * 2];
    DWORD length = MAX_PATH * 2;
    EXPECT_FALSE(QueryFullProcessImageNameW(process, 0, shortBuffer, &length));
    EXPECT_EQ(FindProcessId("steam.exe"), static_cast<std::int32_t>(GetProcessId(process)));
    EXPECT_TRUE(EndProcessNamed(GetProcessId(process), "steam.exe"));
    EXPECT_TRUE(Ended(process, 2000));
  }
  DeleteFileW(steam.c_str());
  for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

// The image name as QueryFullProcessImageNameW gives it, answering a path of
// `g_imageLength` characters (or failing with `g_imageError`), with the
// buffer sizes it was asked with.
size_t g_imageLength = 0;
DWORD g_imageError = 0;
std::vector<DWORD> g_asked;

BOOL WINAPI TestImageName(HANDLE, DWORD, wchar_t* name, DWORD* size) {
  g_asked.push_back(*size);
  if (g_imageError) {
    SetLastError(g_imageError);
    return FALSE;
  }
  if (*size <= g_imageLength) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const std::wstring path = L"C:\\" + std::wstring(g_imageLength - 13, L'y') + L"\\steam.exe";
  std::copy(path.begin(), path.end(), name);
  name[path.size()] = 0;
  *size = static_cast<DWORD>(path.size());
  return TRUE;
}

struct ImageCase {
  const char* label;
  size_t length;
  DWORD error;
  std::vector<DWORD> asked;
  bool read;
};
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.label; }

const ImageCase kImageCases[] = {
    {"ShortPathInOneCall", 40, 0, {520}, true},
    {"SixHundredCharactersAfterOneRetry", 600, 0, {520, 1040}, true},
    {"LongestPathFitsTheLastBuffer", 32767, 0, {520, 1040, 2080, 4160, 8320, 16640, 32768}, true},
    {"LongerThanAnyPathGivesUp", 40000, 0, {520, 1040, 2080, 4160, 8320, 16640, 32768}, false},
    {"OtherErrorsAreNotRetried", 40, ERROR_ACCESS_DENIED, {520}, false},
};

class ProcessImage : public testing::TestWithParam<ImageCase> {};

TEST_P(ProcessImage, BufferGrowsUntilThePathFits) {
  const ImageCase& c = GetParam();
  g_imageLength = c.length;
  g_imageError = c.error;
  g_asked.clear();
  const std::wstring path = ProcessImagePath(GetCurrentProcess(), &TestImageName);
  EXPECT_EQ(g_asked, c.asked);
  if (c.read) {
    EXPECT_EQ(path.size(), c.length);
    EXPECT_EQ(path.substr(path.size() - 10), L"\\steam.exe");
  } else {
    EXPECT_EQ(path, L"");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessImage, testing::ValuesIn(kImageCases),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                           return std::string(info.param.label);
                         });

// The Steam that cannot be got rid of: after a kill and the settling pause a
// new steam.exe is there again.
TEST(ProcessGuard, WatchedSteamIsBackAfterTheKill) {
  Sandbox sandbox;
  const std::wstring steam = sandbox.CopySteam(L"watched", L"steam.exe");
  const std::wstring watcher = sandbox.Copy(L"steam_watcher", L"watcher", L"steam_watcher.exe");
  const std::wstring ready = sandbox.Root() + L"\\ready";
  ASSERT_NE(sandbox.Start(watcher, L"\"" + steam + L"\" 20 \"" + ready + L"\""), nullptr);
  // Two copies to start: on a loaded machine under Wine that can take seconds.
  for (const ULONGLONG until = GetTickCount64() + 30000;
       GetFileAttributesW(ready.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() < until;) {
    Sleep(10);
  }
  const std::int32_t before = FindProcessId("steam.exe");
  ASSERT_NE(before, -1);
  sandbox.Adopt(static_cast<DWORD>(before));

  (void)KillProcessByName("steam.exe");
  // The copy that was there is gone, and another steam.exe runs (the watcher
  // keeps a spare ready, so there is never a moment without one).
  const UniqueProcess ended(OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(before)));
  EXPECT_TRUE(!ended || WaitForSingleObject(ended.Get(), 5000) == WAIT_OBJECT_0) << "the running copy was not ended";
  const std::int32_t after = FindProcessId("steam.exe");
  EXPECT_NE(after, -1);
  EXPECT_NE(after, before);
  if (after != -1) sandbox.Adopt(static_cast<DWORD>(after));
}

}  // namespace
