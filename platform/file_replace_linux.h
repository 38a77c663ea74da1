#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// Replacing a file so that a failure at any point leaves the original as it
// was (Linux).
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// The system calls the replacement makes, one virtual each, so that tests can
// make any of them fail (the tests run as root, which permissions cannot
// stop). The defaults call the system.
class FileOperations {
 public:
  virtual ~FileOperations() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
};

// Whether ReplaceFileContents would take on the file at `path`, by the very
// checks it makes before it writes anything, changing nothing: an existing
// regular file (symlinks followed), its owner's write bit set, this user's
// (or run as root), no second hard link, and a folder that lets the new file
// be made (this user may write and enter it, and its owner's write bit is
// set: a folder made read-only on purpose is left so, as a file is).
[[nodiscard]] bool CanReplaceFile(const std::string& path);

// Replaces the file at `path` (an existing regular file; symlinks are
// followed to it) with `contents`: a temporary file in the same folder,
// written whole, given the original's permission bits, fsynced, renamed over
// the original, the folder fsynced; then read back and compared. False on any
// failure; the temporary file is removed, and the original is untouched
// unless the rename itself happened (then only a failed read-back is
// reported). Whatever CanReplaceFile refuses (a file its owner may not write,
// mode 0444; another user's file, unless run as root, which keeps the owner; a
// file with hard links; a read-only folder) is refused untouched.
[[nodiscard]] bool ReplaceFileContents(const std::string& path, std::string_view contents,
                                       FileOperations& operations);
#endif  // defined(__linux__)
