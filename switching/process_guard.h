#pragma once
// Finding and ending a process by its executable file name (UTF-8), the way the
// switch deals with a running Steam client. Only processes of the user's own
// session count: another signed-in user's programs are none of ours.
#include <cstdint>
#include <string_view>
#include <vector>

// FindProcessId's answers besides a process id.
inline constexpr std::int32_t kNoProcess = -1;
// No snapshot could be taken, or the sessions of the processes could not be
// read while a process of that name is there: the process may be running.
inline constexpr std::int32_t kProcessUnknown = -2;

// One running process and the session it belongs to.
struct ProcessSession {
  std::uint32_t processId;
  std::uint32_t sessionId;
};
// Reads the session of every running process; false when the list cannot be
// read. The program's reader asks WTSEnumerateProcessesW, which opens no
// process, so that another user's processes (which a standard user may not
// open) are read as well as the user's own; tests pass their own.
using SessionListReader = bool (*)(std::vector<ProcessSession>* sessions);

// Id of the first process of the caller's session, in the order of a fresh
// process snapshot, whose executable file name equals `name` as UTF-16 with
// only the ASCII letters folded (the whole name; no other character is folded
// or approximated). kNoProcess when none matches, kProcessUnknown when that
// cannot be told. The sessions are read after the snapshot: a process of that
// name missing from them has ended in between and does not count. A null
// `readSessions` is the system's list.
std::int32_t FindProcessId(std::string_view name, SessionListReader readSessions = nullptr);

// Ends process `processId` with exit code 0 if its executable file name (as
// FindProcessId compares it) is still `name`: an id that was given to another
// process in the meantime is left alone. Asks for no more access than ending
// it needs. Does not wait for it to go; true when it was told to end.
bool EndProcessNamed(std::uint32_t processId, std::string_view name);

// Force-ends the process FindProcessId returns for `name` (EndProcessNamed).
// Only that one process and only an id actually found; reports nothing.
void KillProcessByName(std::string_view name, SessionListReader readSessions = nullptr);
