#pragma once
// What both editions know of the Steam client: how much of one of its files
// is read at most, how long it is given to let go of its files, and whether
// it runs. Each edition's own knowledge is in the steam/ files named for it.
#include <cstddef>

#include "platform/process_lookup.h"

namespace steam {

// The most any of Steam's files is read: far beyond what Steam writes (a
// login file holds a few KB per account, config.vdf a few MB for a large
// library), small enough to be held and parsed.
inline constexpr std::size_t kFileMaxBytes = 16u * 1024 * 1024;

// After Steam's process is gone it is given this long to let go of its files
// (on Windows after TerminateProcess; on Linux its launcher script may still
// be finishing) before anything of it is written.
inline constexpr unsigned kSteamSettleMilliseconds = 500;

}  // namespace steam

// Whether Steam runs, as each edition can tell it. Unknown: the process list,
// the pid file, the process or the host's answer could not be read; Steam
// may be running.
enum class SteamState { NotRunning, Running, Unknown };

// Both editions' process look-ups answer with a process id (0 or more: Steam
// runs), kNoProcess or kProcessUnknown (any other negative value: the same).
inline SteamState SteamStateOfProcessId(int processId) {
  if (processId == kNoProcess) return SteamState::NotRunning;
  return processId >= 0 ? SteamState::Running : SteamState::Unknown;
}
