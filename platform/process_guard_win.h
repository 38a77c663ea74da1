#pragma once
// Finding and ending a process by its executable file name (UTF-8), the way the
// switch deals with a running Steam client. Only processes of the user's own
// session count: another signed-in user's programs are none of ours.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_lookup.h"
#include "platform/unique_handle_win.h"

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
// Reads the session of one process; false when it cannot. The program's reader
// is ProcessIdToSessionId, which answers for the user's own processes (elevated
// ones included) without the terminal services, whose service may be stopped.
using ProcessSessionReader = bool (*)(std::uint32_t processId, std::uint32_t* sessionId);

// Where the sessions come from; a null reader is the system's.
struct SessionReaders {
  SessionListReader list = nullptr;
  ProcessSessionReader one = nullptr;
};

// Id of the first process of the caller's session, in the order of a fresh
// process snapshot, whose executable file name equals `name` as UTF-16 with
// only the ASCII letters folded (the whole name; no other character is folded
// or approximated). kNoProcess when none matches, kProcessUnknown when that
// cannot be told. The sessions come from the list, read after the snapshot: a
// process of that name missing from it has ended in between and does not
// count. When the list cannot be read, each process is asked on its own; one
// whose session cannot be read that way either may be ours, and gives
// kProcessUnknown unless a process of that name is known to be ours.
std::int32_t FindProcessId(std::string_view name, SessionReaders readers = {});

// The full path of a process's program (QueryFullProcessImageNameW), however
// long; empty when it cannot be read. Tests pass their own query.
using ImageNameQuery = BOOL(WINAPI*)(HANDLE process, DWORD flags, wchar_t* name, DWORD* size);
std::wstring ProcessImagePath(HANDLE process, ImageNameQuery query = nullptr);

// Ends process `processId` with exit code 0 if its executable file name (as
// FindProcessId compares it) is still `name`: an id that was given to another
// process in the meantime is left alone. Asks for no more access than ending
// it, waiting for it and reading its image name need. Does not wait for it to
// go: its handle is returned (empty when it was not told to end) so that the
// caller can.
UniqueProcess EndProcessNamed(std::uint32_t processId, std::string_view name);

// Force-ends the process FindProcessId returns for `name` (EndProcessNamed).
// Only that one process and only an id actually found; reports nothing. The
// ended process's handle, for waiting until it is gone; empty when none was
// ended.
UniqueProcess KillProcessByName(std::string_view name, SessionReaders readers = {});
