// Built only on Linux; on other systems this file is empty.
#if defined(__linux__)
#include "platform/process_status_linux.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "platform/whole_file_linux.h"

std::optional<ProcessStatus> ReadProcessStatus(int pid, bool* gone) {
  if (gone != nullptr) *gone = false;
  if (pid <= 0) return std::nullopt;
  // The fields up to the ppid fit easily; the whole line is far shorter.
  const FileContents file = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", 4096);
  if (file.status == FileStatus::Missing && gone != nullptr) *gone = true;
  if (file.status != FileStatus::Read) return std::nullopt;
  const std::string_view stat = file.bytes;
  const std::size_t nameStart = stat.find('(');
  const std::size_t nameEnd = stat.rfind(')');
  if (nameStart == std::string_view::npos || nameEnd == std::string_view::npos || nameEnd < nameStart)
    return std::nullopt;
  std::string_view rest = stat.substr(nameEnd + 1);
  // " <state> <ppid> ..."
  if (rest.size() < 4 || rest[0] != ' ' || rest[2] != ' ') return std::nullopt;
  const char state = rest[1];
  rest.remove_prefix(3);
  int parent = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parent);
  if (error != std::errc() || parent < 0 || (end != rest.data() + rest.size() && *end != ' ' && *end != '\n'))
    return std::nullopt;
  return ProcessStatus{std::string(stat.substr(nameStart + 1, nameEnd - nameStart - 1)), parent, state};
}
#endif  // defined(__linux__)
