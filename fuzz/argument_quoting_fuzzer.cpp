// The arguments handed on to Steam, quoted and joined, split again as the
// receiving program splits its command line: every argument must come back as
// it was, unit for unit. The input is read as UTF-16 units; a zero unit
// separates arguments, as none can hold one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/argument_quoting.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// CommandLineToArgvW's rules for what follows the program path: blanks and tabs
// separate arguments outside quotes; 2n backslashes before a quote give n and
// the quote opens or closes a quoted part, 2n+1 give n and a literal quote;
// other backslashes are literal. (The quoting never writes "" inside a quoted
// part, whose reading differs between Windows versions.)
std::vector<std::u16string> Split(std::u16string_view line) {
  std::vector<std::u16string> arguments;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) return arguments;
    std::u16string argument;
    bool quoted = false;
    while (i < line.size()) {
      const char16_t c = line[i];
      if (c == u'\\') {
        std::size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
        if (i < line.size() && line[i] == '"') {
          argument.append(backslashes / 2, u'\\');
          if (backslashes % 2 == 1) {
            argument += u'"';
            ++i;
          }
        } else {
          argument.append(backslashes, u'\\');
        }
        continue;
      }
      if (c == u'"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && (c == u' ' || c == u'\t')) break;
      argument += c;
      ++i;
    }
    arguments.push_back(argument);
  }
}

std::vector<std::u16string> ArgumentsOf(std::u16string_view text) {
  std::vector<std::u16string> arguments;
  if (text.empty()) return arguments;
  std::size_t start = 0;
  for (;;) {
    const std::size_t zero = text.find(u'\0', start);
    arguments.emplace_back(text.substr(start, zero == text.npos ? text.npos : zero - start));
    if (zero == text.npos) return arguments;
    start = zero + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::vector<std::u16string> utf16 = ArgumentsOf(std::u16string_view(units));
  const std::u16string joined = JoinArguments(utf16);
  Check(Split(joined) == utf16);
  // Each argument is preceded by exactly one blank.
  Check(utf16.empty() ? joined.empty() : joined[0] == u' ');
  return 0;
}
