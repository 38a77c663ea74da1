// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Finding Steam below a fake $HOME, Game Mode, and the safe replacement of
// registry.vdf (whether Steam runs: steam_state_test.cpp).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/file_replace_linux.h"
#include "steam/game_mode_linux.h"
#include "steam/steam_installation_linux.h"
#include "tests/linux_steam/fake_home.h"

namespace {

using linux_test::FakeHome;
using linux_test::RegistryText;

TEST(FindSteamInstallations, EachKindWithItsFilesAndCommand) {
  struct Case {
    SteamInstallKind kind;
    std::vector<std::string> command;
  };
  const Case cases[] = {
      {SteamInstallKind::Native, {"steam"}},
      {SteamInstallKind::Flatpak, {"flatpak", "run", "com.valvesoftware.Steam"}},
      {SteamInstallKind::Snap, {"snap", "run", "steam"}},
  };
  for (const Case& c : cases) {
    FakeHome home;
    home.Install(c.kind, RegistryText("player_one"));
    const std::vector<SteamInstallation> found = FindSteamInstallations(home.path(), "");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, c.kind);
    EXPECT_EQ(found[0].root, home.Root(c.kind));
    EXPECT_EQ(found[0].registryFile, home.Registry(c.kind));
    EXPECT_EQ(found[0].pidFile, home.DotSteam(c.kind) + "/steam.pid");
    EXPECT_EQ(found[0].startCommand, c.command);
    EXPECT_EQ(LoginUsersPath(found[0]), home.Root(c.kind) + "/config/loginusers.vdf");
  }
}

TEST(FindSteamInstallations, NativeRootFromItsLinksOrTheDataFolder) {
  FakeHome home;
  // Steam installed in a custom data folder, reached through ~/.steam/root.
  const std::string custom = home.path() + "/games/Steam";
  FakeHome::MakeFolders(custom + "/config");
  FakeHome::MakeFolders(home.path() + "/.steam");
  ASSERT_EQ(symlink("../games/Steam", (home.path() + "/.steam/root").c_str()), 0);
  // registry.vdf itself a link, as some setups keep it.
  FakeHome::Write(home.path() + "/games/registry.vdf", RegistryText("x"));
  ASSERT_EQ(symlink((home.path() + "/games/registry.vdf").c_str(), (home.path() + "/.steam/registry.vdf").c_str()),
            0);
  std::vector<SteamInstallation> found = FindSteamInstallations(home.path() + "/", "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].root, custom) << "symlinks resolved";
  EXPECT_EQ(found[0].registryFile, home.path() + "/games/registry.vdf");

  // Without the links, XDG_DATA_HOME's Steam when it is absolute, else ~/.local/share's.
  ::remove((home.path() + "/.steam/root").c_str());
  FakeHome::MakeFolders(home.path() + "/data/Steam");
  found = FindSteamInstallations(home.path(), home.path() + "/data");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].root, home.path() + "/data/Steam");
  EXPECT_TRUE(FindSteamInstallations(home.path(), "data").empty()) << "a relative XDG_DATA_HOME is ignored";
  FakeHome::MakeFolders(home.path() + "/.local/share/Steam");
  found = FindSteamInstallations(home.path(), "data");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].root, home.path() + "/.local/share/Steam");
}

TEST(FindSteamInstallations, NoneWithoutAHomeOrASteam) {
  FakeHome home;
  EXPECT_TRUE(FindSteamInstallations("", "").empty());
  EXPECT_TRUE(FindSteamInstallations(home.path(), "").empty());
  // A dangling ~/.steam/root (Steam uninstalled) is no Steam.
  FakeHome::MakeFolders(home.path() + "/.steam");
  ASSERT_EQ(symlink("/nonexistent/Steam", (home.path() + "/.steam/root").c_str()), 0);
  EXPECT_TRUE(FindSteamInstallations(home.path(), "").empty());
  EXPECT_TRUE(FindUserSteamInstallations().empty()) << "HOME is the fake one";
}

TEST(FindSteamInstallations, TheOneThatRanLastComesFirst) {
  FakeHome home;
  for (SteamInstallKind kind : {SteamInstallKind::Native, SteamInstallKind::Flatpak, SteamInstallKind::Snap})
    home.Install(kind, RegistryText("x"));
  const auto age = [&](const std::string& path, time_t seconds) {
    const timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  age(home.Registry(SteamInstallKind::Native), 300);
  age(home.Registry(SteamInstallKind::Flatpak), 200);
  age(home.Registry(SteamInstallKind::Snap), 100);
  std::vector<SteamInstallation> found = FindSteamInstallations(home.path(), "");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].kind, SteamInstallKind::Snap);
  EXPECT_EQ(found[1].kind, SteamInstallKind::Flatpak);
  EXPECT_EQ(found[2].kind, SteamInstallKind::Native);

  // A steam.pid newer than every registry.vdf: that Steam started last.
  FakeHome::Write(home.DotSteam(SteamInstallKind::Native) + "/steam.pid", "1\n");
  found = FindSteamInstallations(home.path(), "");
  EXPECT_EQ(found[0].kind, SteamInstallKind::Native);

  // Equal times: native, Flatpak, Snap.
  for (SteamInstallKind kind : {SteamInstallKind::Native, SteamInstallKind::Flatpak, SteamInstallKind::Snap}) {
    age(home.Registry(kind), 50);
    ::remove((home.DotSteam(kind) + "/steam.pid").c_str());
  }
  found = FindSteamInstallations(home.path(), "");
  EXPECT_EQ(found[0].kind, SteamInstallKind::Native);
  EXPECT_EQ(found[2].kind, SteamInstallKind::Snap);
}

// Each case is set in this process's environment, which the program reads
// (no reader given), and given to a reader as well.
TEST(IsGameModeSession, FromTheEnvironment) {
  struct Case {
    const char* desktop;
    const char* gamepadUi;
    const char* gamescopeDisplay;
    bool gameMode;
  };
  const Case cases[] = {
      {"gamescope", nullptr, nullptr, true},  // SteamOS's Game Mode session
      {"KDE", nullptr, nullptr, false},       // the Deck's Desktop Mode
      {"KDE:gamescope", nullptr, nullptr, true},
      {"GameScope", nullptr, nullptr, true},
      {"gamescopex", nullptr, nullptr, false},
      {"", nullptr, nullptr, false},
      {nullptr, "1", "gamescope-0", true},
      {"KDE", "1", "gamescope-0", true},       // a launcher renamed the desktop
      {nullptr, "0", "gamescope-0", false},    // the gamepad interface off
      {nullptr, "1", "", false},               // no gamescope display after all
      {"KDE", "1", nullptr, false},            // Big Picture on a desktop
      {"KDE", nullptr, "gamescope-0", false},  // a game in a nested gamescope
      {nullptr, nullptr, nullptr, false},
  };
  const char* names[] = {"XDG_CURRENT_DESKTOP", "SteamGamepadUI", "GAMESCOPE_WAYLAND_DISPLAY"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* value = getenv(names[i])) saved[i] = value;
  for (const Case& c : cases) {
    const char* values[] = {c.desktop, c.gamepadUi, c.gamescopeDisplay};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    const auto read = [&](const char* name) -> const char* {
      for (int i = 0; i < 3; ++i)
        if (std::string(name) == names[i]) return values[i];
      return nullptr;
    };
    const std::string trace = std::string(c.desktop ? c.desktop : "-") + " " + (c.gamepadUi ? c.gamepadUi : "-") +
                              " " + (c.gamescopeDisplay ? c.gamescopeDisplay : "-");
    EXPECT_EQ(IsGameModeSession(), c.gameMode) << "environment: " << trace;
    EXPECT_EQ(IsGameModeSession(read), c.gameMode) << "reader: " << trace;
  }
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    else unsetenv(names[i]);
  }
}

TEST(ReplaceFileContents, KeepsModeAndLinkAndReadsBack) {
  FakeHome home;
  const std::string target = home.path() + "/registry.vdf";
  const std::string link = home.path() + "/link.vdf";
  FakeHome::Write(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  FileOperations system;
  ASSERT_TRUE(ReplaceFileContents(link, "new\r\ncontents", system));
  EXPECT_EQ(FakeHome::Read(target), "new\r\ncontents");
  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FakeHome::Names(home.path()).size(), 2u) << "no temporary file left";
  EXPECT_FALSE(ReplaceFileContents(home.path() + "/missing.vdf", "x", system));
  EXPECT_FALSE(ReplaceFileContents(home.path(), "x", system)) << "a folder";
}

}  // namespace
#endif  // defined(__linux__)
