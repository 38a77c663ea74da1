// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "steam/steam_pipe_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The client's program as Steam's own tools name it in the line: the client
// reads only the words after it.
constexpr char kClientProgram[] = "~/.steam/root/ubuntu12_32/steam";

// Opens this user's pipe at `path` for writing without blocking; -1 with
// errno set otherwise (ENXIO: nothing reads it). A symlink is not followed,
// and whatever is not a pipe of this user's is refused before it is opened
// (opening a device or another program's FIFO could do something).
int OpenOwnPipe(const std::string& path) {
  struct stat before {};
  if (lstat(path.c_str(), &before) != 0) return -1;
  if (!S_ISFIFO(before.st_mode) || before.st_uid != getuid()) {
    errno = EPERM;
    return -1;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat after {};
  if (fstat(fd, &after) != 0 || after.st_dev != before.st_dev || after.st_ino != before.st_ino) {
    close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

}  // namespace

SteamPipeReader SteamPipeReaderAt(const std::string& path) {
  const int fd = OpenOwnPipe(path);
  if (fd >= 0) {
    close(fd);
    return SteamPipeReader::Reading;
  }
  return errno == ENXIO ? SteamPipeReader::None : SteamPipeReader::Unknown;
}

std::string SteamPipeLine(const std::vector<std::string>& arguments) {
  std::string line = Quoted(kClientProgram);
  for (const std::string& argument : arguments) line += ' ' + Quoted(argument);
  return line + '\n';
}

bool SendToSteamPipe(const std::string& path, const std::vector<std::string>& arguments) {
  const int fd = OpenOwnPipe(path);
  if (fd < 0) return false;
  const std::string line = SteamPipeLine(arguments);
  // A line no longer than PIPE_BUF is written whole or not at all.
  ssize_t written;
  do {
    written = write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  close(fd);
  return written == static_cast<ssize_t>(line.size());
}
#endif  // defined(__linux__)
