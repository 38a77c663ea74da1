// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "platform/whole_file_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable, {}};
  FileContents contents{FileStatus::Unreadable, {}};
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= maxBytes) {
    contents.status = FileStatus::Read;
    // The size is a hint: the owner may grow the file meanwhile, and /proc
    // gives 0.
    contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 || contents.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
        contents = {FileStatus::Unreadable, {}};
        break;
      }
      if (got == 0) break;
      contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return contents;
}
#endif  // defined(__linux__)
