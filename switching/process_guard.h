#pragma once
// Finding and ending a process by its executable file name (UTF-8), the way the
// switch deals with a running Steam client. Only processes of the user's own
// session count: another signed-in user's programs are none of ours.
#include <cstdint>
#include <string_view>

// FindProcessId's answers besides a process id.
inline constexpr std::int32_t kNoProcess = -1;
// No snapshot could be taken, or a process of that name is there whose session
// cannot be read: the process may be running.
inline constexpr std::int32_t kProcessUnknown = -2;

// The session a process belongs to; false when it cannot be read. The program
// asks ProcessIdToSessionId; tests pass their own.
using SessionLookup = bool (*)(std::uint32_t processId, std::uint32_t* sessionId);

// Id of the first process of the caller's session, in the order of a fresh
// snapshot, whose executable file name equals `name` as UTF-16 with only the
// ASCII letters folded (the whole name; no other character is folded or
// approximated). kNoProcess when none matches, kProcessUnknown when that
// cannot be told. A null `sessionOf` is ProcessIdToSessionId.
std::int32_t FindProcessId(std::string_view name, SessionLookup sessionOf = nullptr);

// Force-ends the process FindProcessId returns for `name`, with exit code 0.
// Only that one process and only an id actually found; does not wait for it to
// go; reports nothing.
void KillProcessByName(std::string_view name, SessionLookup sessionOf = nullptr);
