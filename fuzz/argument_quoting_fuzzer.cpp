// The arguments handed on to Steam, quoted and joined, split again as the
// receiving program splits its command line: every argument must come back as
// it was, in GBK (by characters, a trail byte 0x5C being no backslash) and in
// UTF-16 (by units). The input is read once as GBK bytes and once as UTF-16
// units; a zero byte or unit separates arguments, as none can hold one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/argument_quoting.h"
#include "catalogue/gbk_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::size_t CharLength(std::string_view text, std::size_t at) { return GbkCharLength(text, at); }
std::size_t CharLength(std::u16string_view, std::size_t) { return 1; }

// CommandLineToArgvW's rules for what follows the program path: blanks and tabs
// separate arguments outside quotes; 2n backslashes before a quote give n and
// the quote opens or closes a quoted part, 2n+1 give n and a literal quote;
// other backslashes are literal. (The quoting never writes "" inside a quoted
// part, whose reading differs between Windows versions.)
template <typename Char>
std::vector<std::basic_string<Char>> Split(std::basic_string_view<Char> line) {
  std::vector<std::basic_string<Char>> arguments;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) return arguments;
    std::basic_string<Char> argument;
    bool quoted = false;
    while (i < line.size()) {
      const std::size_t length = CharLength(line, i);
      const Char c = line[i];
      if (length == 1 && c == '\\') {
        std::size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
        if (i < line.size() && line[i] == '"') {
          argument.append(backslashes / 2, Char('\\'));
          if (backslashes % 2 == 1) {
            argument += Char('"');
            ++i;
          }
        } else {
          argument.append(backslashes, Char('\\'));
        }
        continue;
      }
      if (length == 1 && c == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && length == 1 && (c == ' ' || c == '\t')) break;
      argument.append(line.substr(i, length));
      i += length;
    }
    arguments.push_back(argument);
  }
}

template <typename Char>
std::vector<std::basic_string<Char>> ArgumentsOf(std::basic_string_view<Char> text) {
  std::vector<std::basic_string<Char>> arguments;
  if (text.empty()) return arguments;
  std::size_t start = 0;
  for (;;) {
    const std::size_t zero = text.find(Char(0), start);
    arguments.emplace_back(text.substr(start, zero == text.npos ? text.npos : zero - start));
    if (zero == text.npos) return arguments;
    start = zero + 1;
  }
}

// GBK arguments come from WideCharToMultiByte and are well formed: a lead byte
// without its trail byte (which would pair with a following escape backslash)
// cannot occur, so it becomes '?' here as the conversion would write.
std::string WellFormedGbk(std::string_view bytes) {
  std::string text(bytes);
  for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x81 && c <= 0xFE && GbkCharLength(text, i) == 1) text[i] = '?';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = WellFormedGbk(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> gbk = ArgumentsOf(std::string_view(bytes));
  const std::string joinedGbk = JoinArgumentList(gbk);
  Check(Split<char>(joinedGbk) == gbk);

  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::vector<std::u16string> utf16 = ArgumentsOf(std::u16string_view(units));
  const std::u16string joined = JoinArgumentListUtf16(utf16);
  Check(Split<char16_t>(joined) == utf16);
  // Each argument is preceded by exactly one blank.
  Check(utf16.empty() ? joined.empty() : joined[0] == u' ');
  return 0;
}
