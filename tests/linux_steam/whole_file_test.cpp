// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Reading Steam's files whole on Linux: what is read and what is refused, in
// every shape a file of Steam's name may take. None of them may hold the
// window: a FIFO without a writer is refused at once.
#include "platform/whole_file_linux.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/linux_steam/fake_home.h"

namespace {

using linux_test::FakeHome;

struct ReadCase {
  const char* name;
  std::function<void(const std::string& path, const std::string& folder)> make;
  FileStatus status;
  std::string bytes;
  bool asUserOnly = false;  // a permission that root passes
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t kLimit = 64;

const ReadCase kCases[] = {
    {"RegularFile", [](const std::string& p, const std::string&) { FakeHome::Write(p, "\"users\" { }\n"); },
     FileStatus::Read, "\"users\" { }\n"},
    {"EmptyFile", [](const std::string& p, const std::string&) { FakeHome::Write(p, ""); }, FileStatus::Read, ""},
    {"AtTheLimit", [](const std::string& p, const std::string&) { FakeHome::Write(p, std::string(kLimit, 'x')); },
     FileStatus::Read, std::string(kLimit, 'x')},
    {"OverTheLimit",
     [](const std::string& p, const std::string&) { FakeHome::Write(p, std::string(kLimit + 1, 'x')); },
     FileStatus::Unreadable, ""},
    {"Missing", [](const std::string&, const std::string&) {}, FileStatus::Missing, ""},
    {"FolderMissing", [](const std::string&, const std::string& f) { rmdir(f.c_str()); }, FileStatus::Missing, ""},
    {"AFolder", [](const std::string& p, const std::string&) { mkdir(p.c_str(), 0755); }, FileStatus::Unreadable,
     ""},
    // A FIFO named local.vdf: opened without O_NONBLOCK, open would wait for
    // a writer for ever.
    {"AFifo", [](const std::string& p, const std::string&) { mkfifo(p.c_str(), 0600); }, FileStatus::Unreadable, ""},
    {"LinkToARegularFile",
     [](const std::string& p, const std::string& f) {
       FakeHome::Write(f + "/elsewhere.vdf", "linked");
       (void)!symlink((f + "/elsewhere.vdf").c_str(), p.c_str());
     },
     FileStatus::Read, "linked"},
    {"LinkToAFifo",
     [](const std::string& p, const std::string& f) {
       mkfifo((f + "/pipe").c_str(), 0600);
       (void)!symlink((f + "/pipe").c_str(), p.c_str());
     },
     FileStatus::Unreadable, ""},
    {"LinkToAFolder", [](const std::string& p, const std::string& f) { (void)!symlink(f.c_str(), p.c_str()); },
     FileStatus::Unreadable, ""},
    {"LinkToACharacterDevice",
     [](const std::string& p, const std::string&) { (void)!symlink("/dev/zero", p.c_str()); },
     FileStatus::Unreadable, ""},
    {"DanglingLink",
     [](const std::string& p, const std::string& f) { (void)!symlink((f + "/gone").c_str(), p.c_str()); },
     FileStatus::Missing, ""},
    {"NoPermission",
     [](const std::string& p, const std::string&) {
       FakeHome::Write(p, "secret");
       chmod(p.c_str(), 0);
     },
     FileStatus::Unreadable, "", true},
};

class WholeFile : public testing::TestWithParam<ReadCase> {};

TEST_P(WholeFile, ReadsRegularFilesOnlyWithinTheLimit) {
  const ReadCase& c = GetParam();
  FakeHome home;
  const std::string folder = home.path() + "/Steam";
  FakeHome::MakeFolders(folder);
  const std::string path = folder + "/local.vdf";
  c.make(path, folder);
  const auto started = std::chrono::steady_clock::now();
  if (c.asUserOnly) {
    // Root reads any file: the read is made as nobody, the folders open to it.
    ASSERT_EQ(chmod(home.path().c_str(), 0755), 0);
    const int status =
        linux_test::AsOrdinaryUser([&] { return static_cast<int>(ReadWholeFile(path, kLimit).status); });
    ASSERT_NE(status, -1000) << "could not read as nobody";
    EXPECT_EQ(static_cast<FileStatus>(status), c.status);
    return;
  }
  const FileContents read = ReadWholeFile(path, kLimit);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(read.status, c.status);
  EXPECT_EQ(read.bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WholeFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// /proc gives its files a size of 0: the bytes are read all the same.
TEST(WholeFileOfProc, ReadsPastTheSizeItGives) {
  const FileContents comm = ReadWholeFile("/proc/self/comm", 64);
  ASSERT_EQ(comm.status, FileStatus::Read);
  EXPECT_FALSE(comm.bytes.empty());
}

}  // namespace
#endif  // defined(__linux__)
