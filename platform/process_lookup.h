#pragma once
// What a look for a running process answers, on both editions: the process's
// id (0 or more), or one of these.
#include <cstdint>

// None runs.
inline constexpr std::int32_t kNoProcess = -1;
// Cannot be told (the process list, the process or the host's answer could
// not be read): the process may be running.
inline constexpr std::int32_t kProcessUnknown = -2;
