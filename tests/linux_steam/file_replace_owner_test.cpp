// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// ReplaceFileContents as Steam's own user runs it, not as root: the process
// forks and the child drops to nobody (65534) before it replaces, in a folder
// that user may write, so that only the function's own checks can stop it.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/file_replace_linux.h"
#include "tests/linux_steam/fake_home.h"

namespace {

using linux_test::FakeHome;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 65533;

// Runs ReplaceFileContents(path, "new") in a child with the user and group
// `uid` (0: stays root); true when it reported success.
bool ReplaceAs(uid_t uid, const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(2);
    FileOperations system;
    _exit(ReplaceFileContents(path, "new", system) ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not become user " << uid;
  return WEXITSTATUS(status) == 0;
}

TEST(ReplaceFileContents, OwnersModesAndLinksAsTheUserAndAsRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
  struct Case {
    const char* what;
    uid_t runAs;
    uid_t owner;
    mode_t mode;
    bool hardLink;
    bool replaced;
  } cases[] = {
      {"the user's own file", kNobody, kNobody, 0644, false, true},
      {"the user's own file, read-only", kNobody, kNobody, 0444, false, false},
      {"another user's file that anyone may write", kNobody, kOtherUser, 0666, false, false},
      {"the user's own file with a second hard link", kNobody, kNobody, 0644, true, false},
      {"root: the user's file, its owner kept", 0, kNobody, 0600, false, true},
      {"root: a read-only file", 0, kNobody, 0444, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHome home;
    // A folder the user owns and may write, reachable through the home.
    const std::string folder = home.path() + "/steam";
    ASSERT_EQ(chmod(home.path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    const std::string registry = folder + "/registry.vdf";
    FakeHome::Write(registry, "old");
    ASSERT_EQ(chown(registry.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(registry.c_str(), c.mode), 0);
    const std::string second = folder + "/registry-link.vdf";
    if (c.hardLink) ASSERT_EQ(link(registry.c_str(), second.c_str()), 0);

    EXPECT_EQ(ReplaceAs(c.runAs, registry), c.replaced);

    EXPECT_EQ(FakeHome::Read(registry), c.replaced ? "new" : "old");
    struct stat info {};
    ASSERT_EQ(stat(registry.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_gid, c.owner);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    if (c.hardLink) {
      EXPECT_EQ(info.st_nlink, 2u) << "the link stays one file";
      EXPECT_EQ(FakeHome::Read(second), "old");
    }
    EXPECT_EQ(FakeHome::Names(folder).size(), c.hardLink ? 2u : 1u) << "no temporary file left";
  }
}

}  // namespace
#endif  // defined(__linux__)
