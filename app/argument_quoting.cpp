#include "app/argument_quoting.h"

namespace {

// Blanks and tabs separate arguments; a newline or a quote would be read
// differently by the receiving program; an empty argument disappears unless
// it is written as "". No UTF-16 unit of a character outside ASCII equals an
// ASCII unit, so the walk goes unit by unit.
bool NeedsQuoting(std::u16string_view argument) {
  if (argument.empty()) return true;
  for (const char16_t c : argument) {
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'"') return true;
  }
  return false;
}

}  // namespace

std::u16string QuoteArgument(std::u16string_view argument) {
  if (!NeedsQuoting(argument)) return std::u16string(argument);

  // CommandLineToArgvW's rules: inside quotes, 2n backslashes before a quote
  // give n backslashes and end the quoted part, 2n+1 give n backslashes and a
  // literal quote; backslashes before anything else are literal.
  std::u16string quoted(1, u'"');
  std::size_t backslashes = 0;
  for (const char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
    } else if (c == u'"') {
      quoted.append(backslashes * 2 + 1, u'\\');
      quoted += u'"';
      backslashes = 0;
    } else {
      quoted.append(backslashes, u'\\');
      quoted += c;
      backslashes = 0;
    }
  }
  // Backslashes before the closing quote are doubled so that it stays a quote.
  quoted.append(backslashes * 2, u'\\');
  quoted += u'"';
  return quoted;
}

std::u16string JoinArguments(const std::vector<std::u16string>& arguments) {
  std::u16string joined;
  for (const std::u16string& argument : arguments) {
    joined += u' ';
    joined += QuoteArgument(argument);
  }
  return joined;
}
