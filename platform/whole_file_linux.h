#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Steam's files read whole on Linux, one bounded reader for every one of them
// (registry.vdf, steam.pid, local.vdf, config.vdf, loginusers.vdf) and for
// /proc's: only a regular file is read (a symlink is followed only to one),
// opened without blocking so that a FIFO or a device in its place cannot
// hold the window, and never more than the caller's limit.
#include <cstddef>
#include <string>

enum class FileStatus {
  Read,        // the bytes are the file's
  Missing,     // no such file (or a folder on its path is missing)
  Unreadable,  // it exists but could not be read: no permission, no regular
               // file, larger than the limit, a read that failed
};

struct FileContents {
  FileStatus status = FileStatus::Missing;
  std::string bytes;  // empty unless Read
};

// The file's bytes when it is a regular file of at most `maxBytes` bytes.
// Opened O_RDONLY | O_NONBLOCK | O_CLOEXEC, checked with fstat before a byte
// is read; the size fstat gives is no bound (/proc reports 0), the limit is.
FileContents ReadWholeFile(const std::string& path, std::size_t maxBytes);
#endif  // defined(__linux__)
