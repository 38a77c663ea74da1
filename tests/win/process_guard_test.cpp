// Finding and ending Steam by its process name, with real stand-in processes.
#include "switching/process_guard.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "platform/unique_handle.h"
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
// read says so.
std::uint32_t g_ownSession = 1;
bool g_listReadable = true;
std::vector<std::pair<DWORD, std::uint32_t>> g_sessions;

bool TestSessions(std::vector<ProcessSession>* sessions) {
  if (!g_listReadable) return false;
  const UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
    std::uint32_t session = entry.th32ProcessID == GetCurrentProcessId() ? g_ownSession : 1;
    for (const auto& [pid, given] : g_sessions) {
      if (pid == entry.th32ProcessID) session = given;
    }
    if (session != 0) sessions->push_back({entry.th32ProcessID, session});
  }
  return true;
}

struct SessionCase {
  const char* label;
  std::uint32_t own;                  // the caller's session (0 = not in the list)
  std::vector<std::uint32_t> steams;  // one running steam.exe per entry, in start order (0 = not in the list)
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
    {"ListThatCannotBeReadMayBeSteam", 1, {1}, -1, kProcessUnknown, false},
    {"OwnProcessMissingFromTheListTellsNothing", 0, {1}, -1, kProcessUnknown},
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

  const std::int32_t found = FindProcessId("steam.exe", &TestSessions);
  if (c.foundIndex >= 0) {
    EXPECT_EQ(found, static_cast<std::int32_t>(GetProcessId(steams[c.foundIndex])));
  } else {
    EXPECT_EQ(found, c.otherwise);
  }
  KillProcessByName("steam.exe", &TestSessions);
  for (size_t i = 0; i < steams.size(); ++i) {
    const bool shouldEnd = static_cast<int>(i) == c.foundIndex;
    EXPECT_EQ(Ended(steams[i], shouldEnd ? 2000 : 300), shouldEnd) << "steam " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ProcessGuardSession, testing::ValuesIn(kSessionCases),
                         [](const testing::TestParamInfo<SessionCase>& info) {
                           return std::string(info.param.label);
                         });

// The system's own list (no reader given) reads the sessions without opening
// any process: the test's own Steam is found in its session.
TEST(ProcessGuard, SystemSessionListFindsTheOwnSteam) {
  Sandbox sandbox;
  HANDLE steam = sandbox.Start(sandbox.CopySteam(L"own", L"steam.exe"));
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(FindProcessId("steam.exe"), static_cast<std::int32_t>(GetProcessId(steam)));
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
  EXPECT_TRUE(EndProcessNamed(GetProcessId(steam), "steam.exe"));
  EXPECT_TRUE(Ended(steam, 2000));
}

// The Steam that cannot be got rid of: after a kill and the settling pause a
// new steam.exe is there again.
TEST(ProcessGuard, WatchedSteamIsBackAfterTheKill) {
  Sandbox sandbox;
  const std::wstring steam = sandbox.CopySteam(L"watched", L"steam.exe");
  const std::wstring watcher = sandbox.Copy(L"steam_watcher", L"watcher", L"steam_watcher.exe");
  const std::wstring ready = sandbox.Root() + L"\\ready";
  ASSERT_NE(sandbox.Start(watcher, L"\"" + steam + L"\" 20 \"" + ready + L"\""), nullptr);
  for (int waited = 0; GetFileAttributesW(ready.c_str()) == INVALID_FILE_ATTRIBUTES && waited < 5000; waited += 10) {
    Sleep(10);
  }
  const std::int32_t before = FindProcessId("steam.exe");
  ASSERT_NE(before, -1);
  sandbox.Adopt(static_cast<DWORD>(before));

  KillProcessByName("steam.exe");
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
