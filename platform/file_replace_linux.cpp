// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "platform/file_replace_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/whole_file_linux.h"

int FileOperations::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOperations::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileOperations::Fsync(int fd) { return ::fsync(fd); }
int FileOperations::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOperations::Close(int fd) { return ::close(fd); }
int FileOperations::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOperations::Unlink(const char* path) { return ::unlink(path); }

namespace {

bool WriteAll(FileOperations& operations, int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = operations.Write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// failure of the write (the file's own data already is on disk).
void SyncFolder(FileOperations& operations, const std::string& folder) {
  const int fd = operations.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  (void)operations.Fsync(fd);
  (void)operations.Close(fd);
}

// The file a replacement of `path` would take the place of, with what was
// known of it when it was checked.
struct ReplaceTarget {
  std::string path;    // symlinks resolved
  std::string folder;  // where the temporary file is made
  struct stat original;
};

// The checks made before anything is written, shared by CanReplaceFile and
// ReplaceFileContents so that the two cannot differ.
std::optional<ReplaceTarget> ReplaceableTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  ReplaceTarget target{resolved, {}, {}};
  if (stat(target.path.c_str(), &target.original) != 0 || !S_ISREG(target.original.st_mode)) return std::nullopt;
  // Never replaced, since the rename would change what the file's owner set:
  // a file without its owner's write permission (made read-only on purpose),
  // another user's file (ours would take its place; root keeps the owner
  // below), and a file with hard links (the other names would keep the old
  // text).
  const struct stat& original = target.original;
  if ((original.st_mode & S_IWUSR) == 0 || (original.st_uid != geteuid() && geteuid() != 0) || original.st_nlink > 1)
    return std::nullopt;
  const std::size_t slash = target.path.rfind('/');
  target.folder = slash == 0 ? std::string("/") : target.path.substr(0, slash);
  // The temporary file is made in the folder: this user must be let in to
  // make it, and a folder its owner made read-only stays untouched, root or
  // not.
  struct stat folder {};
  if (stat(target.folder.c_str(), &folder) != 0 || (folder.st_mode & S_IWUSR) == 0 ||
      faccessat(AT_FDCWD, target.folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return std::nullopt;
  return target;
}

}  // namespace

bool CanReplaceFile(const std::string& path) { return ReplaceableTarget(path).has_value(); }

bool ReplaceFileContents(const std::string& path, std::string_view contents, FileOperations& operations) {
  const std::optional<ReplaceTarget> checked = ReplaceableTarget(path);
  if (!checked) return false;
  const std::string& target = checked->path;
  const std::string& folder = checked->folder;
  const struct stat& original = checked->original;

  // A name of our own beside the original, so that the rename stays within one
  // file system; O_EXCL never takes over a file that is there.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = target + ".qorvix-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    fd = operations.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = WriteAll(operations, fd, contents);
  // The original's permission bits, and its owner where we may give it (run
  // as root, the file stays its user's).
  ok = ok && operations.Fchmod(fd, original.st_mode & 07777) == 0;
  if (ok && (original.st_uid != geteuid() || original.st_gid != getegid()))
    (void)!fchown(fd, original.st_uid, original.st_gid);
  ok = ok && operations.Fsync(fd) == 0;
  ok = operations.Close(fd) == 0 && ok;
  ok = ok && operations.Rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    (void)operations.Unlink(temporary.c_str());
    return false;
  }
  SyncFolder(operations, folder);

  const FileContents written = ReadWholeFile(target, contents.size());
  return written.status == FileStatus::Read && written.bytes == contents;
}
#endif  // defined(__linux__)
