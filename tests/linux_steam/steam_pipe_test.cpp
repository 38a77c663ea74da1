// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// steam.pipe: the line a command is handed over in, whether a client reads
// the pipe, and that nothing but this user's pipe with a reader is written.
#include "steam/steam_pipe_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/linux_steam/fake_home.h"

namespace {

using linux_test::FakeHome;

TEST(SteamPipeLine, QuotesEachWordAsSteamsLauncherDoes) {
  const struct {
    std::vector<std::string> arguments;
    const char* line;
  } rows[] = {
      {{"-shutdown"}, "'~/.steam/root/ubuntu12_32/steam' '-shutdown'\n"},
      {{}, "'~/.steam/root/ubuntu12_32/steam'\n"},
      {{"it's", "", "a b"}, "'~/.steam/root/ubuntu12_32/steam' 'it'\\''s' '' 'a b'\n"},
  };
  for (const auto& row : rows) EXPECT_EQ(SteamPipeLine(row.arguments), row.line);
}

// What lies at the pipe's place, whether a client is taken to read it, and
// whether a request written there arrives.
struct PipePlace {
  const char* name;
  enum { Missing, FifoRead, FifoUnread, File, LinkToFifo, Folder } what;
  SteamPipeReader reader;
  bool sent;
};
void PrintTo(const PipePlace& c, std::ostream* os) { *os << c.name; }

class SteamPipe : public testing::TestWithParam<PipePlace> {};

TEST_P(SteamPipe, IsWrittenOnlyWhenAClientReadsIt) {
  const PipePlace& c = GetParam();
  FakeHome home;
  const std::string pipe = home.path() + "/steam.pipe";
  const std::string fifo = home.path() + "/fifo";
  int reader = -1;
  switch (c.what) {
    case PipePlace::Missing: break;
    case PipePlace::FifoRead:
    case PipePlace::FifoUnread:
      ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
      if (c.what == PipePlace::FifoRead) reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      break;
    case PipePlace::File: FakeHome::Write(pipe, "kept\n"); break;
    case PipePlace::LinkToFifo:
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
      reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_EQ(symlink(fifo.c_str(), pipe.c_str()), 0);
      break;
    case PipePlace::Folder: ASSERT_EQ(mkdir(pipe.c_str(), 0700), 0); break;
  }

  EXPECT_EQ(SteamPipeReaderAt(pipe), c.reader);
  EXPECT_EQ(SendToSteamPipe(pipe, {"-shutdown"}), c.sent);
  if (reader >= 0) {
    char buffer[256] = {};
    const ssize_t got = read(reader, buffer, sizeof buffer - 1);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0u),
              c.sent ? "'~/.steam/root/ubuntu12_32/steam' '-shutdown'\n" : "");
    close(reader);
  }
  if (c.what == PipePlace::File) EXPECT_EQ(FakeHome::Read(pipe), "kept\n");
}

constexpr PipePlace kPipePlaces[] = {
    {"Missing", PipePlace::Missing, SteamPipeReader::Unknown, false},
    {"ReadByAClient", PipePlace::FifoRead, SteamPipeReader::Reading, true},
    {"ReadByNobody", PipePlace::FifoUnread, SteamPipeReader::None, false},
    {"AFile", PipePlace::File, SteamPipeReader::Unknown, false},
    {"ALinkToAPipe", PipePlace::LinkToFifo, SteamPipeReader::Unknown, false},
    {"AFolder", PipePlace::Folder, SteamPipeReader::Unknown, false},
};
INSTANTIATE_TEST_SUITE_P(Places, SteamPipe, testing::ValuesIn(kPipePlaces),
                         [](const testing::TestParamInfo<PipePlace>& info) { return info.param.name; });

// Another user's pipe, read by a client of theirs: not ours to write. Needs
// root to make it (chown).
TEST(SteamPipe, AnotherUsersPipeIsLeftAlone) {
  if (getuid() != 0) GTEST_SKIP() << "making another user's pipe needs root";
  FakeHome home;
  const std::string pipe = home.path() + "/steam.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  ASSERT_EQ(chown(pipe.c_str(), 65534, 65534), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_EQ(SteamPipeReaderAt(pipe), SteamPipeReader::Unknown);
  EXPECT_FALSE(SendToSteamPipe(pipe, {"-shutdown"}));
  char buffer[16];
  EXPECT_LE(read(reader, buffer, sizeof buffer), 0);
  close(reader);
}

}  // namespace
#endif  // defined(__linux__)
