// The account catalogue as a user meets it: Steam's registry key and login file
// set up for real, qorvix.exe started, its selector and labels read from
// outside and an entry picked as a user picks one. Every scenario ends with the
// login file's bytes and Steam's registry key exactly as they were: Qorvix only
// reads them at start-up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "toolkit/toolkit_win.h"
#include "tests/e2e/driver.h"
#include "resources/control_ids_win.h"

namespace {

using namespace e2e;

// The two detail labels as the window shows them (read as UTF-16).
struct Labels {
  std::wstring nickname;
  std::wstring lastLogin;
  bool operator==(const Labels&) const = default;
};

Labels ReadLabels(HWND window) {
  return {TextOf(GetDlgItem(window, kNicknameLabelId)), TextOf(GetDlgItem(window, kLastLoginLabelId))};
}

// A pick is handled by the program's own message loop: wait until the labels
// show what they should, and hand back what they show at the end.
Labels WaitForLabels(HWND window, const Labels& want, DWORD timeoutMs = 5000) {
  Labels seen;
  PollUntil(timeoutMs, [&] {
    seen = ReadLabels(window);
    return seen == want;
  });
  return seen;
}

std::string Show(const Labels& labels) {
  return "[" + WideToUtf8(labels.nickname) + "] [" + WideToUtf8(labels.lastLogin) + "]";
}

std::string Show(const std::vector<std::wstring>& items) {
  std::string text;
  for (const std::wstring& item : items) text += "[" + WideToUtf8(item) + "] ";
  return text;
}

std::string Show(const std::vector<HWND>& windows) {
  std::string text;
  for (HWND w : windows) text += WideToUtf8(ClassOf(w)) + " \"" + WideToUtf8(TextOf(w)) + "\"; ";
  return text;
}

bool IsHostWindow(HWND window) { return ClassOf(window) == kHostWindowClass; }

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The bias of this process's time zone in minutes (UTC = local + bias). The
// program inherits our environment, TZ included.
LONG OwnBias() {
  TIME_ZONE_INFORMATION zone{};
  GetTimeZoneInformation(&zone);
  return zone.Bias;
}

struct Pick {
  int index;  // 0-based entry; for the start-up state the expected selection
  Labels labels;
};

struct LoadedScenario {
  const char* name;
  const wchar_t* fixture;
  std::vector<std::wstring> entries;
  Pick atStart;
  std::vector<Pick> picks;
};

// A last-login date, written as the program writes it in the language it speaks here.
struct Date {
  int year, month, day;
};

// The labels for a persona name and a date, with the prefixes of that language.
Labels Shows(const wchar_t* persona, Date date) {
  return {SystemText(&UiTexts::nicknamePrefix) + persona,
          SystemText(&UiTexts::lastLoginPrefix) + LoginDateText(date.year, date.month, date.day)};
}

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KillProcessesNamed(L"steam.exe");
    DeleteSteamKey();
  }
  void TearDown() override {
    app_.Kill();
    DeleteSteamKey();
  }

  // Steam's key as an installed Steam leaves it, pointing at our folder, with
  // a value Qorvix has no business with beside the two it reads.
  void RegisterSteam() {
    folder_.Register(folder_.Path() + L"\\steam.exe");
    ASSERT_TRUE(SetSteamText(L"Language", L"schinese"));
  }

  // Notes what must stay untouched, then starts the program.
  void Start() {
    loginFileExisted_ = FileExists(folder_.LoginUsersPath());
    loginBytes_ = ReadFileBytes(folder_.LoginUsersPath());
    registry_ = SnapshotSteamKey();
    app_ = LaunchQorvix();
    ASSERT_TRUE(app_.Started()) << "cannot start " << WideToUtf8(QorvixExe());
  }

  HWND WaitForWindow() {
    HWND window = WaitForMainWindow(app_.Pid());
    EXPECT_NE(window, nullptr) << "no main window; visible: " << Show(VisibleWindowsOf(app_.Pid()));
    return window;
  }

  // The failure box (its title, the given text of the table, its one
  // button), shown while the main window is still hidden (the box's owner).
  // Returns the box.
  HWND ExpectFailureBoxAlone(const char* UiTexts::*text) {
    const std::wstring title = SystemText(&UiTexts::failedTitle);
    HWND box = WaitForDialog(app_.Pid(), title);
    EXPECT_NE(box, nullptr) << "no box \"" << WideToUtf8(title)
                            << "\"; visible: " << Show(VisibleWindowsOf(app_.Pid()));
    if (!box) return nullptr;
    const DialogContents contents = ReadDialog(box);
    EXPECT_EQ(contents.text, SystemText(text)) << WideToUtf8(contents.text);
    EXPECT_EQ(contents.buttons.size(), 1u);
    if (!contents.buttons.empty()) {
      EXPECT_EQ(contents.buttons[0].text, SystemText(&UiTexts::messageBoxOk))
          << WideToUtf8(contents.buttons[0].text);
    }

    for (HWND w : VisibleWindowsOf(app_.Pid()))
      EXPECT_FALSE(IsHostWindow(w)) << "main window on screen while the box is shown";
    HWND owner = GetWindow(box, GW_OWNER);
    EXPECT_TRUE(owner && IsHostWindow(owner) && !IsWindowVisible(owner))
        << "the box's owner should be the hidden main window";
    return box;
  }

  void PressOnlyButton(HWND box) {
    const DialogContents contents = ReadDialog(box);
    ASSERT_FALSE(contents.buttons.empty());
    ASSERT_TRUE(PressDialogButton(box, contents.buttons[0].id));
  }

  void CloseAndExpectExitZero(HWND window) {
    ASSERT_TRUE(ClickCloseButton(window));
    EXPECT_EQ(app_.WaitForExit(), 0);
  }

  // `bias` is the time zone the expected dates are written for; ctest sets TZ by
  // the suite's name.
  void RunLoadedScenario(const LoadedScenario& s, LONG bias, HWND& window) {
    ASSERT_EQ(OwnBias(), bias) << "the test runs in the wrong time zone (TZ not set by ctest?)";
    ASSERT_TRUE(folder_.WriteLoginUsersFromFixture(s.fixture));
    RegisterSteam();
    Start();
    window = WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(VisibleWindowsOf(app_.Pid()).size() == 1) << Show(VisibleWindowsOf(app_.Pid()));

    const ComboContents selector = ReadCombo(window, kAccountSelectorId);
    EXPECT_EQ(selector.items, s.entries) << Show(selector.items);
    EXPECT_EQ(selector.count, static_cast<int>(s.entries.size()));
    EXPECT_EQ(selector.selected, s.atStart.index);
    const Labels atStart = ReadLabels(window);
    EXPECT_EQ(atStart, s.atStart.labels) << "shown: " << Show(atStart) << " expected: " << Show(s.atStart.labels);

    for (const Pick& pick : s.picks) {
      SCOPED_TRACE("pick entry " + std::to_string(pick.index));
      ASSERT_TRUE(ChooseComboEntry(window, kAccountSelectorId, pick.index));
      const Labels shown = WaitForLabels(window, pick.labels);
      EXPECT_EQ(shown, pick.labels) << "shown: " << Show(shown) << " expected: " << Show(pick.labels);
      EXPECT_EQ(ReadCombo(window, kAccountSelectorId).selected, pick.index);
    }
  }

  void ExpectSteamUntouched() {
    EXPECT_EQ(FileExists(folder_.LoginUsersPath()), loginFileExisted_);
    EXPECT_TRUE(ReadFileBytes(folder_.LoginUsersPath()) == loginBytes_) << "loginusers.vdf was changed";
    EXPECT_EQ(DescribeChanges(registry_, SnapshotSteamKey()), "");
  }

  SteamFolder folder_;
  Process app_;
  bool loginFileExisted_ = false;
  std::string loginBytes_;
  RegistrySnapshot registry_;
};

// ---- Accounts listed, preselected, and details that follow a pick ------------

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadedScenario& s, std::ostream* os) { *os << s.name; }

class CatalogueLoadedTest : public CatalogueTest, public ::testing::WithParamInterface<LoadedScenario> {};

TEST_P(CatalogueLoadedTest, ListsPreselectsAndFollowsThePick) {
  HWND window = nullptr;
  RunLoadedScenario(GetParam(), 0, window);
  if (window) CloseAndExpectExitZero(window);
  ExpectSteamUntouched();
}

// Dates at UTC.
const LoadedScenario kLoadedAtUtc[] = {
    {"Layout2024MostRecent",
     L"loginusers_2024_mostrecent.vdf",
     {L"player_one", L"zhang_san", L"player_three"},
     {1, Shows(L"张三", {2023, 11, 14})},
     {{2, Shows(L"Three", {2024, 3, 9})}, {0, Shows(L"One", {2023, 7, 22})}}},
    // Older clients: lowercase mostrecent; charlie_legacy (RememberPassword "0") is not listed.
    {"LegacyLowercaseMostRecent",
     L"loginusers_legacy_mostrecent.vdf",
     {L"alpha_legacy", L"bravo_legacy"},
     {1, Shows(L"Bravo", {2023, 11, 14})},
     {{0, Shows(L"Alpha", {2020, 9, 13})}}},
    // No MostRecent at all: AutoLogin "1" marks the account; foxtrot_2026 is not listed.
    {"Layout2026AutoLogin",
     L"loginusers_2026_autologin.vdf",
     {L"delta_2026", L"echo_2026"},
     {1, Shows(L"Echo", {2026, 9, 21})},
     {{0, Shows(L"Delta", {2026, 5, 28})}}},
    // \\ and \" decoded by the reader; the quotes then removed from the value.
    {"EscapesInPersonaName",
     L"loginusers_escapes.vdf",
     {L"escape_slash", L"escape_quote"},
     {0, Shows(L"C:\\Games\\Steam", {2023, 11, 14})},
     {{1, Shows(L"Say hi now", {2023, 11, 14})}}},
    // Chinese text, characters whose GBK second byte would read \ [ ] { } a A,
    // and an emoji beyond the BMP: all shown exactly.
    {"NonAsciiPersonaNames",
     L"loginusers_persona_unicode.vdf",
     {L"chinese_name", L"trail_bytes", L"emoji_name"},
     {0, Shows(L"玩家一号", {2023, 11, 14})},
     {{1, Shows(L"禱[礫]祘{皚}碼礎", {2023, 11, 14})},
      {2, Shows(L"Ace\U0001F600Player", {2023, 11, 14})},
      {0, Shows(L"玩家一号", {2023, 11, 14})}}},
    // Names exactly as Steam stores them: Hangul, a character beyond the BMP,
    // '?' in an account name and in persona names, a Latin account name with
    // diacritics.
    {"ExactNames",
     L"loginusers_exact_names.vdf",
     {L"kim_minjun", L"who?", L"ace_pro", L"Ünïcödé ß"},
     {1, Shows(L"\U00020BB7野家", {2024, 6, 10})},
     {{2, Shows(L"Ace\U0001F600Pro?", {2023, 11, 14})},
      {3, Shows(L"Who?", {2023, 11, 14})},
      {0, Shows(L"김민준", {2023, 11, 14})}}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, CatalogueLoadedTest, ::testing::ValuesIn(kLoadedAtUtc),
                         [](const ::testing::TestParamInfo<LoadedScenario>& info) {
                           return std::string(info.param.name);
                         });

// At UTC+8 the same moments fall on the next day: the program takes the time
// zone from the environment it is started with.
class CatalogueInShanghaiTest : public CatalogueTest {};

TEST_F(CatalogueInShanghaiTest, DatesAreLocalToTheInheritedTimeZone) {
  const LoadedScenario scenario = {"Layout2024MostRecent",
                                   L"loginusers_2024_mostrecent.vdf",
                                   {L"player_one", L"zhang_san", L"player_three"},
                                   {1, Shows(L"张三", {2023, 11, 15})},
                                   {{2, Shows(L"Three", {2024, 3, 10})}, {0, Shows(L"One", {2023, 7, 22})}}};
  HWND window = nullptr;
  RunLoadedScenario(scenario, -8 * 60, window);
  if (window) CloseAndExpectExitZero(window);
  ExpectSteamUntouched();
}

// ---- No Steam folder: a message, then the end ----------------------------------

struct MissingFolderScenario {
  const char* name;
  void (*setUpKey)();  // the key as the scenario has it (SetUp deleted it)
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MissingFolderScenario& s, std::ostream* os) { *os << s.name; }

class CatalogueMissingFolderTest : public CatalogueTest,
                                   public ::testing::WithParamInterface<MissingFolderScenario> {};

TEST_P(CatalogueMissingFolderTest, TellsAndEndsWithoutShowingTheWindow) {
  // A readable login file exists; it must not matter.
  ASSERT_TRUE(folder_.WriteLoginUsersFromFixture(L"loginusers_2024_mostrecent.vdf"));
  GetParam().setUpKey();
  Start();
  HWND box = ExpectFailureBoxAlone(&UiTexts::steamFolderUnreadable);
  ASSERT_NE(box, nullptr);
  PressOnlyButton(box);
  EXPECT_EQ(app_.WaitForExit(), 0);
  ExpectSteamUntouched();
}

const MissingFolderScenario kMissingFolder[] = {
    {"NoSteamKey", [] {}},
    {"SteamPathMissing", [] { ASSERT_TRUE(SetSteamText(L"SteamExe", L"c:/games/steam/steam.exe")); }},
    {"SteamPathEmpty", [] { ASSERT_TRUE(SetSteamText(L"SteamPath", L"")); }},
    {"SteamPathAsDword", [] { ASSERT_TRUE(SetSteamDword(L"SteamPath", 1)); }},
};

INSTANTIATE_TEST_SUITE_P(Registry, CatalogueMissingFolderTest, ::testing::ValuesIn(kMissingFolder),
                         [](const ::testing::TestParamInfo<MissingFolderScenario>& info) {
                           return std::string(info.param.name);
                         });

// ---- Nothing to list: the window with an empty selector --------------------------

struct EmptyListScenario {
  const char* name;
  const wchar_t* fixture;  // or null: `bytes` is written, unless there is no file
  const char* bytes;       // null with a null fixture: no login file at all
  bool parseFailureBox;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EmptyListScenario& s, std::ostream* os) { *os << s.name; }

class CatalogueEmptyListTest : public CatalogueTest, public ::testing::WithParamInterface<EmptyListScenario> {};

TEST_P(CatalogueEmptyListTest, ShowsTheWindowWithNothingSelected) {
  const EmptyListScenario& s = GetParam();
  if (s.fixture) {
    ASSERT_TRUE(folder_.WriteLoginUsersFromFixture(s.fixture));
  } else if (s.bytes) {
    ASSERT_TRUE(folder_.WriteLoginUsers(s.bytes));
  }
  RegisterSteam();
  Start();

  if (s.parseFailureBox) {
    HWND box = ExpectFailureBoxAlone(&UiTexts::loginFileUnusable);
    ASSERT_NE(box, nullptr);
    PressOnlyButton(box);
  }
  // The window is shown only after the load: had a box been raised, it would
  // still be waiting to be closed.
  HWND window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  for (HWND w : VisibleWindowsOf(app_.Pid()))
    EXPECT_TRUE(IsHostWindow(w)) << "also on screen: " << Show(std::vector<HWND>{w});

  const ComboContents selector = ReadCombo(window, kAccountSelectorId);
  EXPECT_EQ(selector.count, 0) << Show(selector.items);
  EXPECT_EQ(selector.selected, CB_ERR);
  const Labels labels = ReadLabels(window);
  EXPECT_EQ(labels, (Labels{SystemText(&UiTexts::nicknamePrefix), SystemText(&UiTexts::lastLoginPrefix)}))
      << Show(labels);

  CloseAndExpectExitZero(window);
  ExpectSteamUntouched();
}

const EmptyListScenario kEmptyList[] = {
    // The reader rejects both: the rewrite leaves no well-formed JSON.
    {"SpacesInsteadOfTabs", L"loginusers_spaces_unparsable.vdf", nullptr, true},
    {"CrLfLineEnds", L"loginusers_crlf.vdf", nullptr, true},
    {"NoLoginFile", nullptr, nullptr, false},
    {"EmptyLoginFile", nullptr, "", false},
    // Steam's file with no remembered account.
    {"NoAccounts", nullptr, "\"users\"\n{\n}\n", false},
    // The last-used account is not listed without a kept password, so it
    // neither is selected nor fills the labels.
    {"OnlyAccountWithoutPassword", nullptr,
     "\"users\"\n{\n\t\"76561198000000051\"\n\t{\n"
     "\t\t\"AccountName\"\t\t\"no_password\"\n\t\t\"PersonaName\"\t\t\"Nobody\"\n"
     "\t\t\"RememberPassword\"\t\t\"0\"\n\t\t\"MostRecent\"\t\t\"1\"\n\t\t\"Timestamp\"\t\t\"1700000000\"\n"
     "\t}\n}\n",
     false},
};

INSTANTIATE_TEST_SUITE_P(LoginFiles, CatalogueEmptyListTest, ::testing::ValuesIn(kEmptyList),
                         [](const ::testing::TestParamInfo<EmptyListScenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
