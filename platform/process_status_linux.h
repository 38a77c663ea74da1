#pragma once
// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
// What /proc/<pid>/stat says of one process: the one reader of that file.
#include <optional>
#include <string>

struct ProcessStatus {
  std::string name;   // the kernel's `comm`, at most 15 bytes
  int parentPid = 0;  // its parent's pid
  char state = 0;     // R, S, D, Z (ended, not yet reaped), ...
};

// Reads and parses /proc/<pid>/stat ("pid (comm) state ppid ...": the name
// may hold blanks and parentheses, it ends at the last ')'). Nullopt when it
// cannot be read or is not of that form (gone, hidden by the proc mount's
// hidepid, not a process, pid 0 or less); `gone`, when given, is set when
// there is no such process (the file is missing).
std::optional<ProcessStatus> ReadProcessStatus(int pid, bool* gone = nullptr);
#endif  // defined(__linux__)
