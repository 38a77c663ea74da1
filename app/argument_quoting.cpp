#include "app/argument_quoting.h"

#include "catalogue/gbk_text.h"

namespace {

// Steps over one character: a GBK character may take two bytes, and its trail
// byte can equal an ASCII punctuation byte (0x5C, a backslash). No UTF-16 unit
// of a character outside ASCII equals an ASCII unit, so UTF-16 goes unit by unit.
std::size_t CharLength(std::string_view text, std::size_t at) { return GbkCharLength(text, at); }
std::size_t CharLength(std::u16string_view, std::size_t) { return 1; }

// Blanks and tabs separate arguments; a newline or a quote would be read
// differently by the receiving program; an empty argument disappears unless
// it is written as "".
template <typename Char>
bool NeedsQuoting(std::basic_string_view<Char> argument) {
  if (argument.empty()) return true;
  for (std::size_t i = 0; i < argument.size(); i += CharLength(argument, i)) {
    const Char c = argument[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '"') return true;
  }
  return false;
}

template <typename Char>
std::basic_string<Char> Quote(std::basic_string_view<Char> argument) {
  if (!NeedsQuoting(argument)) return std::basic_string<Char>(argument);

  // CommandLineToArgvW's rules: inside quotes, 2n backslashes before a quote
  // give n backslashes and end the quoted part, 2n+1 give n backslashes and a
  // literal quote; backslashes before anything else are literal. The walk goes
  // by characters, so a GBK trail byte 0x5C is never counted as a backslash.
  std::basic_string<Char> quoted(1, Char('"'));
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t length = CharLength(argument, i);
    const Char c = argument[i];
    if (length == 1 && c == '\\') {
      ++backslashes;
    } else if (length == 1 && c == '"') {
      quoted.append(backslashes * 2 + 1, Char('\\'));
      quoted += Char('"');
      backslashes = 0;
    } else {
      quoted.append(backslashes, Char('\\'));
      quoted.append(argument.substr(i, length));
      backslashes = 0;
    }
    i += length;
  }
  // Backslashes before the closing quote are doubled so that it stays a quote.
  quoted.append(backslashes * 2, Char('\\'));
  quoted += Char('"');
  return quoted;
}

template <typename Char>
std::basic_string<Char> Join(const std::vector<std::basic_string<Char>>& arguments) {
  std::basic_string<Char> joined;
  for (const std::basic_string<Char>& argument : arguments) {
    joined += Char(' ');
    joined += Quote<Char>(argument);
  }
  return joined;
}

}  // namespace

std::string QuoteArgument(std::string_view argument) { return Quote(argument); }
std::string JoinArgumentList(const std::vector<std::string>& arguments) { return Join(arguments); }

std::u16string QuoteArgumentUtf16(std::u16string_view argument) { return Quote(argument); }
std::u16string JoinArgumentListUtf16(const std::vector<std::u16string>& arguments) { return Join(arguments); }
